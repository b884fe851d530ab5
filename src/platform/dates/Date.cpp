#include "platform/dates/Date.h"

// GCC 12 at -O3 sees a maybe-uninitialized seconds field inside the date library's reader,
// which sets it before every use; the warning is about the library, not this file.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <date/date.h>

#include <regex>
#include <sstream>

namespace olvero {

std::string formatUtc(Date date) {
  using namespace std::chrono;
  const auto whole = floor<seconds>(date);
  std::string text = date::format("%FT%T", whole);
  if (const auto fraction = (date - whole).count(); fraction != 0) {
    std::string digits = std::to_string(fraction + 1'000'000).substr(1);  // six digits, zero-filled
    digits.erase(digits.find_last_not_of('0') + 1);
    text += '.' + digits;
  }
  return text + 'Z';
}

std::optional<Date> parseRfc3339(std::string_view text) {
  // The shape is checked first, since the date library's reader accepts looser forms.
  static const std::regex shape(R"(^(\d{4}-\d{2}-\d{2})[Tt](\d{2}:\d{2}:\d{2})(\.\d+)?([Zz]|[+-]\d{2}:\d{2})$)");
  std::match_results<std::string_view::const_iterator> m;
  if (!std::regex_match(text.begin(), text.end(), m, shape)) return std::nullopt;

  // Microseconds are the finest the date keeps; further digits are cut, not rounded.
  std::string fraction = m[3].matched ? m[3].str().substr(0, 7) : "";
  std::string offset = m[4].str();
  if (offset == "Z" || offset == "z") offset = "+00:00";
  std::istringstream in(m[1].str() + 'T' + m[2].str() + fraction + offset);

  date::local_time<std::chrono::microseconds> local;
  std::chrono::minutes utcOffset{};
  in >> date::parse("%FT%T%Ez", local, utcOffset);
  if (in.fail()) return std::nullopt;
  // The reader normalises impossible fields (31 April, 24:00) instead of refusing them.
  const auto day = date::floor<date::days>(local);
  const date::year_month_day ymd{day};
  if (!ymd.ok() || date::format("%F", ymd) != m[1].str()) return std::nullopt;
  if (date::format("%T", date::floor<std::chrono::seconds>(local - day)) != m[2].str()) return std::nullopt;
  return Date{local.time_since_epoch() - utcOffset};
}

}  // namespace olvero

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
