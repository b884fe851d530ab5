#include "tasks/LocaleReminderFormats.h"

#include <unicode/datefmt.h>
#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <memory>
#include <stdexcept>

namespace olvero {
namespace {

using namespace std::chrono;

// Wall-clock times are handed to ICU as if they were UTC instants, and the formats are set to
// UTC, so ICU does no zone arithmetic of its own: the zone was applied before.
UDate asUDate(local_seconds time) { return static_cast<UDate>(time.time_since_epoch().count()) * 1000.0; }

std::string utf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

std::shared_ptr<icu::DateFormat> inUtc(icu::DateFormat* format) {
  if (format == nullptr) throw std::runtime_error("ICU has no date format for the locale");
  format->adoptTimeZone(icu::TimeZone::createTimeZone("UTC"));
  return std::shared_ptr<icu::DateFormat>(format);
}

// ICU's locale data is loaded when a form is first needed: a day without an overdue task never
// loads the date patterns, which are the costly part.
struct Formats {
  icu::Locale locale;
  std::shared_ptr<icu::DateFormat> time;
  std::shared_ptr<icu::DateFormat> date;

  icu::DateFormat& timeFormat() {
    if (!time) time = inUtc(icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, locale));
    return *time;
  }

  icu::DateFormat& dateFormat() {
    if (date) return *date;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    icu::UnicodeString pattern = U_SUCCESS(status) ? generator->getBestPattern("MMMd", status) : "MMM d";
    if (U_FAILURE(status)) pattern = "MMM d";
    status = U_ZERO_ERROR;
    date = inUtc(new icu::SimpleDateFormat(pattern, locale, status));
    if (U_FAILURE(status)) throw std::runtime_error("ICU cannot make the short date format");
    return *date;
  }
};

}  // namespace

ReminderFormats localeReminderFormats(const Locale& locale) {
  auto formats = std::make_shared<Formats>(Formats{icu::Locale(locale.identifier().c_str()), nullptr, nullptr});
  return {
      .shortTime =
          [formats](hh_mm_ss<seconds> clock) {
            icu::UnicodeString text;
            formats->timeFormat().format(asUDate(local_seconds{clock.to_duration()}), text);
            return utf8(text);
          },
      .shortDate =
          [formats](year_month_day day) {
            icu::UnicodeString text;
            formats->dateFormat().format(asUDate(local_days{day}), text);
            return utf8(text);
          },
  };
}

}  // namespace olvero
