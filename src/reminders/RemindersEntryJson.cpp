#include "reminders/RemindersEntryJson.h"

#include "payloads/WidgetReminderItemJson.h"

namespace olvero {

nlohmann::ordered_json toJson(const RemindersEntry& entry) {
  nlohmann::ordered_json reminders = nlohmann::ordered_json::array();
  for (const WidgetReminderItem& item : entry.reminders) reminders.push_back(reminderItemToJson(item));
  return {{"date", formatUtc(entry.date)},
          {"reminders", std::move(reminders)},
          {"total", entry.total},
          {"isPlaceholder", entry.isPlaceholder}};
}

}  // namespace olvero
