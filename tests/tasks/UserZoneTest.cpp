/*
 * Tests `UserZone`. Lookup by name must yield nothing for unknown, path-like and empty names.
 * Conversions between Paris wall-clock times and instants must resolve the 2026 clock changes in a
 * fixed way.
 */
#include <gtest/gtest.h>

#include "tasks/UserZone.h"

namespace olvero {
namespace {

using namespace std::chrono;

TEST(UserZone, UnknownAndPathLikeNamesAreNone) {
  EXPECT_FALSE(UserZone::named("Mars/Olympus_Mons"));
  EXPECT_FALSE(UserZone::named("../zoneinfo/UTC"));
  EXPECT_FALSE(UserZone::named(""));
  ASSERT_TRUE(UserZone::named("Europe/Paris"));
  EXPECT_EQ(UserZone::named("Europe/Paris")->name(), "Europe/Paris");
}

// Wall-clock times around the clock changes of 2026 in Paris (29 March, 02:00 -> 03:00;
// 25 October, 03:00 -> 02:00).
TEST(UserZone, WallClockTimesAroundClockChanges) {
  const UserZone paris = *UserZone::named("Europe/Paris");
  struct Case {
    const char* name;
    local_seconds local;
    sys_seconds instant;
  };
  // Paris runs one hour ahead of UTC in winter and two in summer, so 09:00 local is 08:00 and
  // 07:00 UTC. On 29 March, 02:30 never occurs, and it is read as 03:30 summer time, which is
  // 01:30 UTC. On 25 October, 02:30 occurs twice, and the summer-time reading, 00:30 UTC, is
  // taken.
  const Case cases[] = {
      {"winter", local_days{2026y / 1 / 15} + 9h, sys_days{2026y / 1 / 15} + 8h},
      {"summer", local_days{2026y / 7 / 15} + 9h, sys_days{2026y / 7 / 15} + 7h},
      {"the lost hour reads as the hour after", local_days{2026y / 3 / 29} + 2h + 30min,
       sys_days{2026y / 3 / 29} + 1h + 30min},
      {"the repeated hour is the earlier", local_days{2026y / 10 / 25} + 2h + 30min,
       sys_days{2026y / 10 / 25} + 0h + 30min},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(paris.instant(c.local), c.instant) << c.name;
  }
  // Going back from 01:30 UTC on 29 March gives 03:30, not the 02:30 that was asked for. So a time
  // in the lost hour does not survive a round trip.
  EXPECT_EQ(paris.localTime(sys_days{2026y / 3 / 29} + 1h + 30min), local_days{2026y / 3 / 29} + 3h + 30min);
}

}  // namespace
}  // namespace olvero
