#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>

#include "tasks/TaskDue.h"
#include "tasks/UserZone.h"

namespace olvero {

// Where a due date falls for a user in `zone`: the day on the user's calendar, and for a timed
// due date its instant and its wall-clock time there. A zone name the database does not have
// is read as floating time, like a time without a zone.
struct DuePlacement {
  std::chrono::year_month_day day;
  std::optional<std::chrono::sys_seconds> instant;  // none for a date-only due date
  std::chrono::local_seconds localTime{};
};

// The zones task lists name, looked up once per document rather than once per task.
using NamedZones = std::map<std::string, std::optional<UserZone>, std::less<>>;

DuePlacement placeDue(const TaskDue& due, const UserZone& zone, NamedZones* named = nullptr);

}  // namespace olvero
