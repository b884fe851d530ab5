/*
 * Turns dates into RFC 3339 UTC text and reads such text back into dates. formatUtc prints whole
 * seconds with the date library and adds any fraction by hand. parseRfc3339Explained matches the
 * shape with one regular expression, then checks the date and time, the offset, any leap second
 * and the host's year range. It stops at the first refusal with a sentence that quotes the text.
 * parseRfc3339 keeps only the date.
 */
#include "platform/dates/Date.h"

// GCC 12 at -O3 sees a maybe-uninitialized seconds field inside the date library's reader,
// which sets it before every use; the warning is about the library, not this file.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <date/date.h>

#include <regex>

namespace olvero {
namespace {

constexpr int kLeapSecond = 60;

int number(const std::string& digits) { return std::stoi(digits); }

// "'TEXT' WHY": the refused text quoted, then why.
std::string refusal(std::string_view text, std::string_view why) {
  std::string message;
  message.reserve(text.size() + why.size() + 3);
  message += '\'';
  message.append(text);
  message += "' ";
  message.append(why);
  return message;
}

}  // namespace

std::string formatUtc(Date date) {
  using namespace std::chrono;
  const auto whole = floor<seconds>(date);
  std::string text = date::format("%FT%T", whole);
  if (const auto fraction = (date - whole).count(); fraction != 0) {
    // Adding a million gives exactly six digits, zero-filled: 250000 µs gives "1250000", then
    // "250000", and cutting the trailing zeros leaves ".25".
    std::string digits = std::to_string(fraction + 1'000'000).substr(1);  // six digits, zero-filled
    digits.erase(digits.find_last_not_of('0') + 1);
    text += '.' + digits;
  }
  return text + 'Z';
}

std::variant<Date, std::string> parseRfc3339Explained(std::string_view text) {
  using namespace std::chrono;
  static const std::regex shape(
      R"(^(\d{4})-(\d{2})-(\d{2})[Tt](\d{2}):(\d{2}):(\d{2})(\.\d+)?([Zz]|([+-])(\d{2}):(\d{2}))$)");
  std::match_results<std::string_view::const_iterator> m;
  if (!std::regex_match(text.begin(), text.end(), m, shape)) {
    return refusal(text, "is not an RFC 3339 date-time (such as 2026-03-29T23:40:00+02:00)");
  }
  const year_month_day day{year{number(m[1])}, month{static_cast<unsigned>(number(m[2]))},
                           std::chrono::day{static_cast<unsigned>(number(m[3]))}};
  const int hour = number(m[4]);
  const int minute = number(m[5]);
  const int second = number(m[6]);
  // The regular expression fixes only how many digits each part has. Here 2026-02-30 fails
  // day.ok(), while :60 still passes as a possible leap second.
  if (!day.ok() || hour > 23 || minute > 59 || second > kLeapSecond) {
    return refusal(text, "is not an RFC 3339 date-time: there is no such date or time of day");
  }
  minutes offset{0};
  if (m[9].matched) {
    const int offsetHours = number(m[10]);
    const int offsetMinutes = number(m[11]);
    if (offsetHours > 23 || offsetMinutes > 59) {
      return refusal(text, "is not an RFC 3339 date-time: its offset is beyond ±23:59");
    }
    offset = hours{offsetHours} + minutes{offsetMinutes};
    // Subtracting the offset moves local time to UTC: -05:30 gives -330 minutes, so 10:00-05:30
    // becomes 15:30Z.
    if (m[9] == "-") offset = -offset;
  }
  // Microseconds are the finest the date keeps; further digits are cut, not rounded.
  microseconds fraction{0};
  if (m[7].matched) {
    // ".25" gives "25", which is filled to "250000" microseconds; from the seventh digit on,
    // digits are dropped.
    std::string digits = m[7].str().substr(1, 6);
    digits.resize(6, '0');
    fraction = microseconds{std::stoll(digits)};
  }
  const bool leap = second == kLeapSecond;
  Date date =
      Date{sys_days{day}} + hours{hour} + minutes{minute} + seconds{leap ? second - 1 : second} + fraction - offset;
  // A leap second is built from :59 and then moved on one second. It stands only if that lands
  // exactly on a UTC midnight, as 23:59:60Z and 00:59:60+01:00 both do.
  if (leap) {
    date += seconds{1};
    if (floor<seconds>(date) != floor<days>(date)) {
      return refusal(text, "is not an RFC 3339 date-time: a leap second (:60) comes only at 23:59:60 UTC");
    }
  }
  // The range is checked after the offset is applied: 9998-12-31T23:00:00-02:00 is
  // 9999-01-01T01:00Z and is refused.
  if (date < kEarliestDate || date >= kEndOfDates) {
    return refusal(text, "is outside the years 0001 to 9998 (UTC) that the host takes");
  }
  return date;
}

std::optional<Date> parseRfc3339(std::string_view text) {
  auto parsed = parseRfc3339Explained(text);
  if (const Date* date = std::get_if<Date>(&parsed)) return *date;
  return std::nullopt;
}

}  // namespace olvero

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
