#pragma once

#include "payloads/WidgetReminderItem.h"
#include "platform/views/ViewBuilder.h"
#include "reminders/RemindersEntry.h"

namespace olvero {

// The reminders widget's root view: an empty state, or the layout of the widget's size with a
// header, the first reminders as rows and a line counting the rest. A tap anywhere opens the
// companion application's reminders screen.
struct RemindersWidgetEntryView {
  WidgetFamily family = WidgetFamily::systemSmall;
  ColorScheme colorScheme = ColorScheme::light;
  RemindersEntry entry{};

  // The tree as the host evaluates it: `family` and `colorScheme` come from the environment, as
  // the platform fills a view's environment properties before it asks for the body.
  View body(const EnvironmentValues& environment) const;
  // The tree for the fields as they stand.
  View body() const;

  View headerView() const;
  View emptyStateView() const;
  View smallLayout() const;
  View mediumLayout() const;
  View largeLayout() const;

  // One reminder's row (in ReminderRow.cpp). Both read this view's `family`, `colorScheme` and
  // `entry`, so a row always matches the layout that holds it.
  View reminderRow(const WidgetReminderItem& item) const;
  // The row, then a divider unless it is the last row the large layout shows.
  ViewList reminderRowWithDivider(const WidgetReminderItem& item) const;
};

}  // namespace olvero
