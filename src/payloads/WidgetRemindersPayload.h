#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "payloads/WidgetReminderItem.h"

namespace olvero {

// The document under "widget_reminders_data". `total` and `date` must be there for the
// document to read, though the widget counts and dates its entries itself.
struct WidgetRemindersPayload {
  std::vector<WidgetReminderItem> reminders{};
  std::int64_t total = 0;
  std::string date{};

  bool operator==(const WidgetRemindersPayload&) const = default;
};

}  // namespace olvero
