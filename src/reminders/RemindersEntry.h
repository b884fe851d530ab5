#pragma once

#include <cstdint>
#include <vector>

#include "payloads/WidgetReminderItem.h"
#include "platform/dates/Date.h"

namespace olvero {

// What the reminders widget shows from `date` on: the open reminders cut to the size's
// limit, and how many there are in all.
struct RemindersEntry {
  Date date{};
  std::vector<WidgetReminderItem> reminders{};
  std::int64_t total = 0;  // open reminders before the cut
  bool isPlaceholder = false;

  bool operator==(const RemindersEntry&) const = default;
};

}  // namespace olvero
