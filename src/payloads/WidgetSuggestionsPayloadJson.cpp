/*
 * Reads the suggestions document either whole, with decodeSuggestionsPayload, or streamed, with
 * streamSuggestionsPayload, and writes it back. Streaming passes every suggestion through one
 * visitor, readItem, to a callback and leaves the payload's list empty. Both readers then require
 * "total". Writing turns each element into JSON with suggestionItemToJson.
 */
#include "payloads/WidgetSuggestionsPayloadJson.h"

#include <nlohmann/json.hpp>

#include "payloads/WidgetSuggestionItemJson.h"
#include "platform/json/JsonLongList.h"
#include "platform/json/JsonObjectReader.h"
#include "platform/json/JsonObjectWriter.h"

namespace olvero {
namespace {

DecodeResult<WidgetSuggestionsPayload> decodeSuggestionsObject(const JsonValue& value, const JsonPath& path) {
  WidgetSuggestionsPayload payload;
  JsonObjectReader in(value, path);
  in.required("suggestions", payload.suggestions, readSuggestionItem);
  in.required("total", payload.total);
  return in.finish(std::move(payload));
}

}  // namespace

DecodeResult<WidgetSuggestionsPayload> decodeSuggestionsPayload(JsonInput bytes) {
  return decodeJson(bytes, decodeSuggestionsObject);
}

DecodeResult<WidgetSuggestionsPayload> streamSuggestionsPayload(
    JsonInput bytes, const std::function<void(const WidgetSuggestionItem&)>& each, const JsonListWindowing& windowing) {
  // Every element is read into this one object, so `each` must copy any suggestion it keeps beyond
  // its call.
  WidgetSuggestionItem item;
  const JsonElementVisitor readItem = [&](const JsonValue& value, const JsonPath& at) -> std::optional<DecodeError> {
    if (std::optional<DecodeError> failure = JsonObjectReader::readRecord(value, at, readSuggestionItem, item)) {
      return failure;
    }
    each(item);
    return std::nullopt;
  };
  // readItem goes both to the "suggestions" field and to decodeJsonWithLongList, so elements get
  // the same reading and the same callback either way.
  return decodeJsonWithLongList(
      bytes, "suggestions",
      [&](const JsonValue& value, const JsonPath& path) -> DecodeResult<WidgetSuggestionsPayload> {
        WidgetSuggestionsPayload payload;
        JsonObjectReader in(value, path);
        in.requiredEach("suggestions", readItem);
        in.required("total", payload.total);
        return in.finish(std::move(payload));
      },
      readItem, windowing);
}

nlohmann::ordered_json suggestionsPayloadToJson(const WidgetSuggestionsPayload& payload) {
  return JsonObjectWriter()
      .required("suggestions", payload.suggestions, suggestionItemToJson)
      .required("total", payload.total)
      .take();
}

// The text of the object built above, so the text keeps its key order.
std::string encodeSuggestionsPayload(const WidgetSuggestionsPayload& payload) {
  return jsonText(suggestionsPayloadToJson(payload));
}

}  // namespace olvero
