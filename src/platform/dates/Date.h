#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace olvero {

// A point in time. Microseconds keep every RFC 3339 year (0000-9999) in range, which
// nanoseconds in 64 bits would not.
using Date = std::chrono::sys_time<std::chrono::microseconds>;

// Seconds added to a date: a fixed span of time, never a calendar step.
inline Date addingTimeInterval(Date date, std::chrono::seconds interval) { return date + interval; }

// "2026-03-29T21:40:00Z": UTC, with a fraction of a second only when it is not zero.
std::string formatUtc(Date date);

// The dates the host takes, from the start of year 1 up to the end of year 9998 in UTC: every
// date it prints (an entry's date, a reload half an hour or at most a day later) then stays
// within the four-digit years RFC 3339 can write, so that what it prints it also takes.
inline constexpr Date kEarliestDate{std::chrono::sys_days{std::chrono::year{1} / 1 / 1}};
inline constexpr Date kEndOfDates{std::chrono::sys_days{std::chrono::year{9999} / 1 / 1}};
inline constexpr std::string_view kDateRangeText = "years 0001 to 9998";

// RFC 3339 date-time ("2026-03-29T23:40:00+02:00", "2026-03-29T21:40:00.25Z") within the
// range above. An offset goes up to ±23:59. A leap second, 23:59:60 UTC (at any offset), is
// taken as the second after it, midnight: the system's clock counts no leap seconds.
std::optional<Date> parseRfc3339(std::string_view text);
// The same, or a sentence saying why `text` is refused, which quotes it.
std::variant<Date, std::string> parseRfc3339Explained(std::string_view text);

}  // namespace olvero
