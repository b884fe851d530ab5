#pragma once

#include <string_view>

#include "platform/dates/Date.h"
#include "tasks/SourceRead.h"
#include "tasks/UserZone.h"

namespace olvero {

// The most tasks one source reads, and the most recurrence steps one file may take: beyond
// them a source is refused or a recurrence cut, so that reading stays bounded in time.
inline constexpr std::size_t kMostTasks = 100'000;
inline constexpr std::size_t kMostRecurrenceSteps = 100'000;

// The VTODOs of one iCalendar text (a VCALENDAR; its VEVENTs and other components are not
// tasks). A DUE in a zone the file defines (VTIMEZONE) becomes an instant; a TZID the file does
// not define is kept as a zone name, read later as an IANA zone when the database has it and
// as floating time otherwise. A recurring task (RRULE, RDATE less EXDATE, with RECURRENCE-ID
// overrides) gives at most one task, its instance due on the user's day (the day of `now` in
// `zone`); its past instances are not overdue. Errors are worded without the file's name, for
// the caller to prefix: a text that is not a whole VCALENDAR (as a half-written file is not)
// gives no tasks and an error.
SourceRead readIcsCalendar(std::string_view text, const UserZone& zone, Date now);

}  // namespace olvero
