/*
 * Reads one suggestion from a JSON object and a list of them from a JSON array, and writes one
 * back, with the same seven keys on both sides. readSuggestionItem is the field reader that
 * decodeSuggestionItem and the payload readers share, so a single suggestion and one inside a
 * document are checked by the same rules.
 */
#include "payloads/WidgetSuggestionItemJson.h"

#include <nlohmann/json.hpp>

#include "platform/json/JsonArrayReader.h"
#include "platform/json/JsonObjectReader.h"
#include "platform/json/JsonObjectWriter.h"

namespace olvero {

void readSuggestionItem(JsonObjectReader& in, WidgetSuggestionItem& item) {
  in.required("id", item.id);
  in.optional("memoryText", item.memoryText);
  in.optional("memoryColor", item.memoryColor);
  in.optional("actionLabel", item.actionLabel);
  in.optional("actionDisplayText", item.actionDisplayText);
  in.optional("actionColor", item.actionColor);
  in.required("status", item.status);
}

DecodeResult<WidgetSuggestionItem> decodeSuggestionItem(const JsonValue& value, const JsonPath& path) {
  return decodeJsonObject(value, path, readSuggestionItem);
}

DecodeResult<std::vector<WidgetSuggestionItem>> decodeSuggestionItems(const JsonValue& value, const JsonPath& path) {
  return decodeJsonArray(value, path, decodeSuggestionItem);
}

// The keys match readSuggestionItem's one for one and in its order, so what is written here reads
// back there.
nlohmann::ordered_json suggestionItemToJson(const WidgetSuggestionItem& item) {
  return JsonObjectWriter()
      .required("id", item.id)
      .optional("memoryText", item.memoryText)
      .optional("memoryColor", item.memoryColor)
      .optional("actionLabel", item.actionLabel)
      .optional("actionDisplayText", item.actionDisplayText)
      .optional("actionColor", item.actionColor)
      .required("status", item.status)
      .take();
}

}  // namespace olvero
