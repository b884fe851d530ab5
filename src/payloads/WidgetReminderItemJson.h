#pragma once

#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "payloads/WidgetReminderItem.h"
#include "platform/json/DecodeResult.h"
#include "platform/json/JsonPath.h"

namespace olvero {

class JsonObjectReader;
class JsonValue;

// A reminder from its JSON object: "id", "title" and "isCompleted" required; "memoryText",
// "memoryColor" and "reminderTime" optional texts. readReminderItem reads them into `item`,
// as a list does for each of its elements; the reader keeps the first failure.
void readReminderItem(JsonObjectReader& in, WidgetReminderItem& item);
DecodeResult<WidgetReminderItem> decodeReminderItem(const JsonValue& value, const JsonPath& path);
// A JSON array of reminder objects, as an entry written by the host holds them.
DecodeResult<std::vector<WidgetReminderItem>> decodeReminderItems(const JsonValue& value, const JsonPath& path);

// The item's JSON object, keys in field order, absent optionals left out.
nlohmann::ordered_json reminderItemToJson(const WidgetReminderItem& item);

}  // namespace olvero
