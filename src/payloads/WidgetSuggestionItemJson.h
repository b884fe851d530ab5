#pragma once

#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "payloads/WidgetSuggestionItem.h"
#include "platform/json/DecodeResult.h"
#include "platform/json/JsonPath.h"

namespace olvero {

class JsonObjectReader;
class JsonValue;

// A suggestion from its JSON object: "id" and "status" required; "memoryText",
// "memoryColor", "actionLabel", "actionDisplayText" and "actionColor" optional texts.
// readSuggestionItem reads them into `item`, as a list does for each of its elements; the
// reader keeps the first failure.
void readSuggestionItem(JsonObjectReader& in, WidgetSuggestionItem& item);
DecodeResult<WidgetSuggestionItem> decodeSuggestionItem(const JsonValue& value, const JsonPath& path);
// A JSON array of suggestion objects, as an entry written by the host holds them.
DecodeResult<std::vector<WidgetSuggestionItem>> decodeSuggestionItems(const JsonValue& value, const JsonPath& path);

// The item's JSON object, keys in field order, absent optionals left out.
nlohmann::ordered_json suggestionItemToJson(const WidgetSuggestionItem& item);

}  // namespace olvero
