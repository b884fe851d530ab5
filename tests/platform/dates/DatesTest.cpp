/*
 * Checks RFC 3339 parsing against the printed UTC form, and the first instant of the local day
 * under several time zones, including days moved by daylight saving and a day that was skipped.
 * The helper at turns text into a Date, recording a failure and going on with a default Date when
 * the text does not parse.
 */
#include <gtest/gtest.h>

#include "platform/dates/Calendar.h"
#include "platform/dates/Date.h"

namespace olvero {
namespace {

Date at(std::string_view text) {
  const auto date = parseRfc3339(text);
  EXPECT_TRUE(date) << text;
  // value_or keeps the test running after a failed parse, which the EXPECT above has already
  // recorded.
  return date.value_or(Date{});
}

TEST(Rfc3339, ReadsOffsetsAndFractions) {
  struct Case {
    std::string_view text;
    std::string_view utc;
  };
  // Fractions print without trailing zeros and are cut to six digits, so .250 prints .25 and
  // .1234567 prints .123456. A -05:30 offset adds 5h30 to 00:30, giving 06:00Z.
  const Case cases[] = {
      {"2026-03-29T23:40:00+02:00", "2026-03-29T21:40:00Z"},
      {"2026-03-29T21:40:00Z", "2026-03-29T21:40:00Z"},
      {"2026-03-29t21:40:00z", "2026-03-29T21:40:00Z"},
      {"2026-03-29T21:40:00.250Z", "2026-03-29T21:40:00.25Z"},
      {"2026-03-29T21:40:00.1234567Z", "2026-03-29T21:40:00.123456Z"},
      {"2026-01-01T00:30:00-05:30", "2026-01-01T06:00:00Z"},
      {"1969-12-31T23:59:59.5Z", "1969-12-31T23:59:59.5Z"},
      {"0001-01-01T00:00:00Z", "0001-01-01T00:00:00Z"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formatUtc(at(c.text)), c.utc) << c.text;
  }
}

TEST(Rfc3339, RefusesOtherShapesAndImpossibleDates) {
  // Each text lacks a required part, uses a space or a one-digit offset hour, names a day or time
  // that does not exist, or starts with a space.
  for (std::string_view text : {"", "2026-03-29", "2026-03-29T23:40:00", "2026-03-29 23:40:00Z", "2026-02-30T10:00:00Z",
                                "2026-03-29T24:00:00Z", "2026-03-29T23:61:00Z", "2026-13-01T00:00:00Z",
                                "2026-03-29T23:40:00+2:00", "2026-03-29T23:40:00.Z", " 2026-03-29T23:40:00Z"}) {
    EXPECT_FALSE(parseRfc3339(text)) << text;
  }
}

// The process's zone is the user's; each case sets it, as the host does before serving.
TEST(Calendar, StartOfDayIsTheFirstInstantOfTheLocalDay) {
  struct Case {
    std::string_view zone;
    std::string_view now;
    std::string_view start;
  };
  // Paris on 2026-03-29 began at 00:00+01:00, before the change, so the start is 23:00Z the day
  // before. Kolkata's midnight at +05:30 gives 18:30Z on the previous day.
  const Case cases[] = {
      {"UTC", "2026-03-29T10:00:00Z", "2026-03-29T00:00:00Z"},
      {"Europe/Paris", "2026-03-29T10:00:00+02:00", "2026-03-28T23:00:00Z"},       // clocks went forward at 02:00
      {"Europe/Paris", "2026-10-25T23:40:00+01:00", "2026-10-24T22:00:00Z"},       // back at 03:00: a 25-hour day
      {"America/Sao_Paulo", "2018-11-04T12:00:00-02:00", "2018-11-04T03:00:00Z"},  // midnight never happened
      {"America/Sao_Paulo", "2019-02-16T23:30:00-03:00", "2019-02-16T02:00:00Z"},  // in the hour that ran twice
      {"Asia/Kolkata", "2026-06-01T00:00:00+05:30", "2026-05-31T18:30:00Z"},
      {"Pacific/Apia", "2011-12-31T08:00:00+14:00", "2011-12-30T10:00:00Z"},  // the day after a skipped day
  };
  for (const Case& c : cases) {
    // useTimeZone sets the zone for the whole process, so each case sets its own before asking for
    // the start of day.
    ASSERT_TRUE(useTimeZone(c.zone)) << c.zone;
    EXPECT_EQ(formatUtc(Calendar::current().startOfDay(at(c.now))), c.start) << c.zone << " " << c.now;
  }
}

TEST(Calendar, TakesOnlyZonesOfTheDatabase) {
  for (std::string_view zone :
       {"", "Not/AZone", "../../etc/passwd", "/usr/share/zoneinfo/UTC", "Europe/../UTC", "Europe/Paris\n"}) {
    EXPECT_FALSE(useTimeZone(zone)) << zone;
  }
  EXPECT_TRUE(useTimeZone("America/Argentina/Buenos_Aires"));
}

}  // namespace
}  // namespace olvero
