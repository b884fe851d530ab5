#pragma once

#include <vector>

#include "payloads/WidgetRemindersPayload.h"
#include "platform/dates/Date.h"
#include "tasks/ReminderFormats.h"
#include "tasks/SourceTasks.h"
#include "tasks/UserZone.h"

namespace olvero {

// The reminders document for the user's day, the local day of `now` in `zone`:
//   1. open tasks due that day or before it (overdue), and with `includeUndated` a source's
//      open tasks without a due date;
//   2. ordered by when they are due, overdue first; a day's date-only tasks after its timed
//      ones; undated ones last; ties by priority (1 first, none last), then title, then id;
//   3. each with the id "<source>:<uid>" (plus "+<instance>" for a recurring task's instance;
//      of two tasks with one id the first given is kept), the trimmed summary as its title, and
//      as its time the due time for a timed task of today, the due date for an overdue one;
//      ids and titles in UTF-8, each ill-formed part of what a source gave made one U+FFFD;
//   4. `total` the number written, `date` the day as YYYY-MM-DD.
WidgetRemindersPayload remindersDocument(const std::vector<SourceTasks>& sources, const UserZone& zone, Date now,
                                         const ReminderFormats& formats);

// The day of `now` in `zone`.
std::chrono::year_month_day localDay(Date now, const UserZone& zone);

}  // namespace olvero
