#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/dates/Date.h"

namespace olvero {

// The user's calendar in the user's time zone.
//
// The C library keeps one time zone per process, as the platform keeps one user calendar:
// the host chooses it (useTimeZone) before it serves any request, and from then on every
// thread reads it without locks. Zones come from the system's zone database.
class Calendar {
 public:
  static Calendar current() { return Calendar{}; }

  // The first instant whose local date is the local date of `date`. On a day whose midnight
  // does not exist (a clock change at midnight) that is the instant of the change.
  Date startOfDay(Date date) const;
};

// Makes `name` (an IANA zone such as "Europe/Paris") the process's time zone. Returns false,
// changing nothing, when the system's zone database has no such zone. Not thread-safe:
// call it before requests are served.
bool useTimeZone(std::string_view name);

// Whether the system's zone database has the zone `name`; changes nothing.
bool isKnownTimeZone(std::string_view name);

// The IANA name of the system's zone (TZ, else /etc/localtime), when it can be told.
std::optional<std::string> systemTimeZoneName();

}  // namespace olvero
