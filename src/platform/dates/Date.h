#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace olvero {

// A point in time. Microseconds keep every RFC 3339 year (0000-9999) in range, which
// nanoseconds in 64 bits would not.
using Date = std::chrono::sys_time<std::chrono::microseconds>;

// Seconds added to a date: a fixed span of time, never a calendar step.
inline Date addingTimeInterval(Date date, std::chrono::seconds interval) { return date + interval; }

// "2026-03-29T21:40:00Z": UTC, with a fraction of a second only when it is not zero.
std::string formatUtc(Date date);

// RFC 3339 date-time ("2026-03-29T23:40:00+02:00", "2026-03-29T21:40:00.25Z").
std::optional<Date> parseRfc3339(std::string_view text);

}  // namespace olvero
