#pragma once

#include <chrono>
#include <string>
#include <variant>

namespace olvero {

// When a task is due, in the four forms task lists write it.

// A day, without a time: due some time that day, wherever the user is.
struct DateOnlyDue {
  std::chrono::year_month_day day;
  bool operator==(const DateOnlyDue&) const = default;
};

// A wall-clock time in a named zone (an IANA name): the instant it names is the same wherever
// the user is.
struct ZonedDue {
  std::chrono::local_seconds time;
  std::string zone;
  bool operator==(const ZonedDue&) const = default;
};

// A wall-clock time without a zone: that time in whatever zone the user is in.
struct FloatingDue {
  std::chrono::local_seconds time;
  bool operator==(const FloatingDue&) const = default;
};

// An instant.
struct InstantDue {
  std::chrono::sys_seconds time;
  bool operator==(const InstantDue&) const = default;
};

using TaskDue = std::variant<DateOnlyDue, ZonedDue, FloatingDue, InstantDue>;

}  // namespace olvero
