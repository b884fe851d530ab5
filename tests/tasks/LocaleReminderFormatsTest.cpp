/*
 * Tests localeReminderFormats, which builds from an ICU locale the short time and short date
 * formatters for reminders. It checks four locales at 09:00, 14:05 and the 15th of December: only
 * en_US uses a 12-hour clock, and each locale orders and abbreviates the date its own way.
 */
#include <gtest/gtest.h>

#include "tasks/LocaleReminderFormats.h"

namespace olvero {
namespace {

using namespace std::chrono;

TEST(LocaleReminderFormats, ShortTimeAndDateOfTheLocale) {
  struct Case {
    Locale locale;
    const char* morning;
    const char* afternoon;
    const char* date;
  };
  // ICU separates the time from AM/PM with a narrow no-break space.
  const Case cases[] = {
      {Locale("en", "", "US"), "9:00\u202FAM", "2:05\u202FPM", "Dec 15"},
      {Locale("de", "", "DE"), "09:00", "14:05", "15. Dez."},
      {Locale("fr", "", "FR"), "09:00", "14:05", "15 d\u00E9c."},
      {Locale("en", "", "GB"), "09:00", "14:05", "15 Dec"},
  };
  for (const Case& c : cases) {
    const ReminderFormats formats = localeReminderFormats(c.locale);
    EXPECT_EQ(formats.shortTime(hh_mm_ss<seconds>{9h}), c.morning) << c.locale.identifier();
    EXPECT_EQ(formats.shortTime(hh_mm_ss<seconds>{14h + 5min}), c.afternoon) << c.locale.identifier();
    EXPECT_EQ(formats.shortDate(2026y / 12 / 15), c.date) << c.locale.identifier();
  }
}

}  // namespace
}  // namespace olvero
