/*
 * Prints and reads a reminders entry through the shared list-entry JSON helpers, with its items
 * under the "reminders" key in payload form.
 */
#include "reminders/RemindersEntryJson.h"

#include "payloads/ListEntryJson.h"
#include "payloads/WidgetReminderItemJson.h"

namespace olvero {

nlohmann::ordered_json toJson(const RemindersEntry& entry) {
  return listEntryToJson(entry, "reminders", &RemindersEntry::reminders, reminderItemToJson);
}

DecodeResult<RemindersEntry> decodeEntry(JsonInput json, std::type_identity<RemindersEntry>) {
  return listEntryFromJson(json, "reminders", &RemindersEntry::reminders, decodeReminderItem);
}

}  // namespace olvero
