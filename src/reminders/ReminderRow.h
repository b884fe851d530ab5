#pragma once

#include <vector>

#include "payloads/WidgetReminderItem.h"
#include "platform/family/WidgetFamily.h"

namespace olvero {

// A reminder row's sizes. The large widget has room for bigger type and a second title line;
// the small and medium ones share the compact sizes.
struct ReminderRowMetrics {
  double dotDiameter = 0;
  double titleFontSize = 0;
  int titleLineLimit = 1;
  double clockFontSize = 0;
  double timeFontSize = 0;
  double verticalPadding = 0;

  bool operator==(const ReminderRowMetrics&) const = default;
};

ReminderRowMetrics reminderRowMetrics(WidgetFamily family);

// Whether the large layout draws a divider under the row of `item`: not under the last of the
// rows it shows, found by its id in `reminders` (the entry's whole list). Every row with that
// id goes without, so duplicate ids lose their dividers too; an empty list keeps them all.
bool reminderRowHasDivider(const std::vector<WidgetReminderItem>& reminders, const WidgetReminderItem& item);

}  // namespace olvero
