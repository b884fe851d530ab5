/*
 * Reads one reminder from a JSON object and a list of them from a JSON array, and writes one back,
 * with the same six keys on both sides. readReminderItem is the field reader that
 * decodeReminderItem and the payload readers share.
 */
#include "payloads/WidgetReminderItemJson.h"

#include <nlohmann/json.hpp>

#include "platform/json/JsonArrayReader.h"
#include "platform/json/JsonObjectReader.h"
#include "platform/json/JsonObjectWriter.h"

namespace olvero {

void readReminderItem(JsonObjectReader& in, WidgetReminderItem& item) {
  in.required("id", item.id);
  in.required("title", item.title);
  in.optional("memoryText", item.memoryText);
  in.optional("memoryColor", item.memoryColor);
  in.optional("reminderTime", item.reminderTime);
  in.required("isCompleted", item.isCompleted);
}

DecodeResult<WidgetReminderItem> decodeReminderItem(const JsonValue& value, const JsonPath& path) {
  return decodeJsonObject(value, path, readReminderItem);
}

DecodeResult<std::vector<WidgetReminderItem>> decodeReminderItems(const JsonValue& value, const JsonPath& path) {
  return decodeJsonArray(value, path, decodeReminderItem);
}

// Each key here must match readReminderItem's, in name and in kind, or what is written here would
// not read back there.
nlohmann::ordered_json reminderItemToJson(const WidgetReminderItem& item) {
  return JsonObjectWriter()
      .required("id", item.id)
      .required("title", item.title)
      .optional("memoryText", item.memoryText)
      .optional("memoryColor", item.memoryColor)
      .optional("reminderTime", item.reminderTime)
      .required("isCompleted", item.isCompleted)
      .take();
}

}  // namespace olvero
