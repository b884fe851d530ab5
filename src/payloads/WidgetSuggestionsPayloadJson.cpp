#include "payloads/WidgetSuggestionsPayloadJson.h"

#include <nlohmann/json.hpp>

#include "payloads/WidgetSuggestionItemJson.h"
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

nlohmann::ordered_json suggestionsPayloadToJson(const WidgetSuggestionsPayload& payload) {
  return JsonObjectWriter()
      .required("suggestions", payload.suggestions, suggestionItemToJson)
      .required("total", payload.total)
      .take();
}

std::string encodeSuggestionsPayload(const WidgetSuggestionsPayload& payload) {
  return jsonText(suggestionsPayloadToJson(payload));
}

}  // namespace olvero
