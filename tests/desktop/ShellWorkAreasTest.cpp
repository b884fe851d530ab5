/*
 * Checks withShellWorkAreas, which takes the work areas the shell reports per monitor corner in
 * mutter's layout coordinates and moves them onto the toolkit's monitors, whose coordinates are in
 * points. A reported area is relative to its monitor's corner, so it is offset by that monitor's
 * corner in points. Every connector of a mirrored logical monitor gets the same area. A reported
 * area whose corner matches no monitor, that is empty, or that holds a NaN leaves the toolkit's
 * work area. The loop also checks that the monitor areas stay as given.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "desktop/ShellWorkAreas.h"

namespace olvero {
namespace {

// In mutter's physical layout: DP-1 (2560x1440 at scale 2, 1280x720 points) the primary, with the
// top bar; HDMI-1 right of it, at 2560 in the layout but 1280 in the toolkit's points; eDP-1 and
// DP-2 mirroring each other below.
const MutterDisplayState kState{.monitors = {},
                                .logicalMonitors = {{0, 0, 2.0, 0, true, {"DP-1"}},
                                                    {2560, 0, 1.0, 0, false, {"HDMI-1"}},
                                                    {0, 1440, 1.0, 0, false, {"eDP-1", "DP-2"}}},
                                .logicalLayout = false};
// The expected work areas in each case follow this order, not the order of the layout.
const std::vector<Monitor> kMonitors = {
    {.connector = "HDMI-1", .area = {{1280, 0}, {1920, 1080}}, .workArea = {{1280, 0}, {1920, 1080}}},
    {.connector = "DP-1", .area = {{0, 0}, {1280, 720}}, .isPrimary = true, .workArea = {{0, 0}, {1280, 720}}},
    {.connector = "eDP-1", .area = {{0, 720}, {1920, 1080}}, .workArea = {{0, 720}, {1920, 1080}}},
    {.connector = "DP-2", .area = {{0, 720}, {1920, 1080}}, .workArea = {{0, 720}, {1920, 1080}}},
};

TEST(ShellWorkAreasTest, EachMonitorTakesTheAreaToldForItsCornerInMuttersLayout) {
  constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    std::vector<ShellWorkArea> told;
    std::vector<Rect> expected;  // the work areas of kMonitors, in their order
  };
  const Rect hdmi{{1280, 0}, {1920, 1080}};
  const Rect dp1{{0, 0}, {1280, 720}};
  const Rect mirrored{{0, 720}, {1920, 1080}};
  // Worked example: HDMI-1 sits at 2560 in the layout but at 1280 in points, so the area reported
  // at (2560, 0) with origin (0, 0) and width 1872 becomes {{1280, 0}, {1872, 1080}}. The top
  // bar's 32 points on DP-1 give y 32 and height 688.
  const Case cases[] = {
      {"the top bar on the primary; the others whole",
       {{0, 0, {{0, 32}, {1280, 688}}}, {2560, 0, {{0, 0}, {1920, 1080}}}},
       {hdmi, {{0, 32}, {1280, 688}}, mirrored, mirrored}},
      {"found by its corner in the layout, placed from its corner in points",
       {{2560, 0, {{0, 0}, {1872, 1080}}}},
       {{{1280, 0}, {1872, 1080}}, dp1, mirrored, mirrored}},
      {"monitors that mirror each other share theirs",
       {{0, 1440, {{0, 0}, {1920, 1040}}}},
       {hdmi, dp1, {{0, 720}, {1920, 1040}}, {{0, 720}, {1920, 1040}}}},
      {"a corner no monitor has, no size, a number that is none: the toolkit's stand",
       {{1280, 0, {{0, 32}, {1280, 688}}}, {0, 0, {{0, 32}, {1280, 0}}}, {2560, 0, {{0, kNan}, {1920, 1040}}}},
       {hdmi, dp1, mirrored, mirrored}},
  };
  for (const Case& c : cases) {
    const std::vector<Monitor> result = withShellWorkAreas(kMonitors, kState, c.told);
    std::vector<Rect> workAreas;
    for (std::size_t i = 0; i < result.size(); ++i) {
      workAreas.push_back(result[i].workArea);
      EXPECT_EQ(result[i].area, kMonitors[i].area) << c.name;
    }
    EXPECT_EQ(workAreas, c.expected) << c.name;
  }
}

}  // namespace
}  // namespace olvero
