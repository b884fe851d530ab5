// What the host takes as a date: offsets within ±23:59, a leap second only where one can be,
// and years that every date it prints from them can still be written in.

#include <gtest/gtest.h>

#include "platform/dates/Date.h"

namespace olvero {
namespace {

// Each input must parse and print back in UTC. 08:59:60+09:00 is 23:59:60 UTC, so the leap second
// rolls into 2017-01-01T00:00:00Z. Midnight at +23:59 subtracts 23h59m, giving
// 2025-12-31T00:01:00Z. The first and last rows are the outermost instants the range takes.
TEST(DateBoundsTest, LeapSecondsAndTheEdgesOfTheRangeAreTaken) {
  const struct {
    std::string_view text;
    std::string_view utc;
  } cases[] = {
      {"2016-12-31T23:59:60Z", "2017-01-01T00:00:00Z"},
      {"2016-12-31T23:59:60.5Z", "2017-01-01T00:00:00.5Z"},
      {"2017-01-01T08:59:60+09:00", "2017-01-01T00:00:00Z"},
      {"2026-01-01T00:00:00+23:59", "2025-12-31T00:01:00Z"},
      {"2026-01-01T00:00:00-23:59", "2026-01-01T23:59:00Z"},
      {"0001-01-01T00:00:00Z", "0001-01-01T00:00:00Z"},
      {"9998-12-31T23:59:59.999999Z", "9998-12-31T23:59:59.999999Z"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = parseRfc3339Explained(c.text);
    // On a refusal the variant holds the reason string, which the message prints so a failing case
    // explains itself.
    ASSERT_TRUE(std::holds_alternative<Date>(parsed)) << std::get<std::string>(parsed);
    EXPECT_EQ(formatUtc(std::get<Date>(parsed)), c.utc);
  }
}

// Some inputs are in range as written but fall outside it once taken to UTC:
// 9998-12-31T23:59:59-00:01 lands in 9999, and 0001-01-01T00:00:00+00:01 lands in year 0000. A
// leap second at +01:00 is 22:59:60 UTC, so it too is refused.
TEST(DateBoundsTest, RefusalsSayWhy) {
  const std::string offset = "is not an RFC 3339 date-time: its offset is beyond ±23:59";
  const std::string leap = "is not an RFC 3339 date-time: a leap second (:60) comes only at 23:59:60 UTC";
  const std::string range = "is outside the years 0001 to 9998 (UTC) that the host takes";
  const struct {
    std::string_view text;
    std::string why;
  } cases[] = {
      {"2026-01-01T00:00:00+25:00", offset},
      {"2026-01-01T00:00:00+05:60", offset},
      {"2026-01-01T00:00:00-24:00", offset},
      {"2026-03-29T12:30:60Z", leap},
      {"2016-12-31T23:59:60+01:00", leap},
      {"2016-12-31T23:58:60Z", leap},
      {"2026-03-29T23:59:61Z", "is not an RFC 3339 date-time: there is no such date or time of day"},
      {"9999-01-01T00:00:00Z", range},
      {"9999-12-31T23:59:59Z", range},
      {"9998-12-31T23:59:59-00:01", range},
      {"0000-12-31T23:59:59Z", range},
      {"0001-01-01T00:00:00+00:01", range},
      {"2026-03-29 23:40:00Z", "is not an RFC 3339 date-time (such as 2026-03-29T23:40:00+02:00)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = parseRfc3339Explained(c.text);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
    // The expected reason is the quoted input, a space, then why, e.g. "'9999-01-01T00:00:00Z' is
    // outside the years 0001 to 9998 (UTC) that the host takes".
    EXPECT_EQ(std::get<std::string>(parsed), std::string("'").append(c.text).append("' ").append(c.why));
    // The plain parser must refuse every text the explained one refuses.
    EXPECT_FALSE(parseRfc3339(c.text));
  }
}

}  // namespace
}  // namespace olvero
