/*
 * Tests placeWidgets, which turns placement requests and monitors into placed widgets, each with a
 * monitor name, a position from that monitor's corner, a frame in the session's coordinates and a
 * work area. The tests cover the defaults, named, gone and unnamed monitors, and clamping into the
 * monitor. They also cover work areas left by panels, a widget larger than its monitor, no primary
 * monitor and no monitors at all.
 */
#include <gtest/gtest.h>

#include <vector>

#include "desktop/DesktopPlacement.h"

namespace olvero {
namespace {

// The third field marks the primary monitor; the external one sits right of the laptop, starting
// at x 1280.
const Monitor kLaptop{"eDP-1", {{0, 0}, {1280, 800}}, true};
const Monitor kExternal{"HDMI-1", {{1280, 0}, {1920, 1080}}, false};

PlacementRequest placed(std::string name, std::string kind, WidgetFamily family, std::optional<std::string> monitor,
                        std::optional<Point> position) {
  PlacementRequest request;
  request.name = std::move(name);
  request.kind = std::move(kind);
  request.family = family;
  request.monitor = std::move(monitor);
  request.position = position;
  return request;
}

TEST(DesktopPlacementTest, DefaultsStackBothMediumWidgetsInThePrimaryMonitorsTopRightCorner) {
  // The external monitor is listed first, so the default must pick the primary, not the first in
  // the list.
  const std::vector<Monitor> monitors = {kExternal, kLaptop};
  const auto widgets = placeWidgets(defaultPlacements(), monitors);
  ASSERT_EQ(widgets.size(), 2u);
  EXPECT_EQ(widgets[0].kind, "RemindersWidget");
  EXPECT_EQ(widgets[0].family, WidgetFamily::systemMedium);
  EXPECT_EQ(widgets[0].monitor, "eDP-1");
  // 24 points from the right edge (1280 - 24 - 364) and from the top.
  EXPECT_EQ(widgets[0].position, (Point{892, 24}));
  // The frame shows the medium size: 364 wide, 170 tall.
  EXPECT_EQ(widgets[0].frame, (Rect{{892, 24}, {364, 170}}));
  // 16 points under the reminders.
  EXPECT_EQ(widgets[1].kind, "SuggestionsWidget");
  // 24 + 170 + 16 = 210.
  EXPECT_EQ(widgets[1].position, (Point{892, 24 + 170 + 16}));
}

struct PlacementCase {
  const char* name;
  PlacementRequest request;
  std::string monitor;
  Point position;
  Point origin;  // in the session's coordinates
};

TEST(DesktopPlacementTest, PlacesOnTheNamedMonitorClampedIntoIt) {
  const std::vector<Monitor> monitors = {kLaptop, kExternal};
  // The sizes seen here are small 170 wide and large 364 × 382. A large widget at 5000, 5000 on
  // the laptop is clamped to 1280 − 364 = 916 and 800 − 382 = 418. With no position, a small
  // widget on the external monitor goes to 1920 − 24 − 170 = 1726, whose session x is 1280 + 1726
  // = 3006.
  const PlacementCase cases[] = {
      {"on the external monitor",
       placed("a", "RemindersWidget", WidgetFamily::systemSmall, "HDMI-1", Point{100, 50}),
       "HDMI-1",
       {100, 50},
       {1380, 50}},
      {"a gone monitor sends it to the primary",
       placed("a", "RemindersWidget", WidgetFamily::systemSmall, "DP-3", Point{100, 50}),
       "eDP-1",
       {100, 50},
       {100, 50}},
      {"no monitor named: the primary",
       placed("a", "RemindersWidget", WidgetFamily::systemSmall, {}, Point{10, 10}),
       "eDP-1",
       {10, 10},
       {10, 10}},
      {"past the right and bottom edges",
       placed("a", "SuggestionsWidget", WidgetFamily::systemLarge, "eDP-1", Point{5000, 5000}),
       "eDP-1",
       {1280 - 364, 800 - 382},
       {916, 418}},
      {"negative",
       placed("a", "SuggestionsWidget", WidgetFamily::systemSmall, "HDMI-1", Point{-40, -1}),
       "HDMI-1",
       {0, 0},
       {1280, 0}},
      {"no position: the top-right corner of its own monitor",
       placed("a", "SuggestionsWidget", WidgetFamily::systemSmall, "HDMI-1", {}),
       "HDMI-1",
       {1920 - 24 - 170, 24},
       {1280 + 1726, 24}},
  };
  for (const PlacementCase& row : cases) {
    SCOPED_TRACE(row.name);
    const auto widgets = placeWidgets(std::vector{row.request}, monitors);
    ASSERT_EQ(widgets.size(), 1u);
    EXPECT_EQ(widgets[0].monitor, row.monitor);
    EXPECT_EQ(widgets[0].position, row.position);
    EXPECT_EQ(widgets[0].frame.origin, row.origin);
  }
}

// Monitors with panels: what their work areas leave, in the session's coordinates.
Monitor withWorkArea(Monitor monitor, Rect workArea) {
  monitor.workArea = workArea;
  return monitor;
}

TEST(DesktopPlacementTest, WidgetsStayInsideTheWorkAreaAndPositionsStayFromTheMonitorsCorner) {
  const Monitor topPanel = withWorkArea(kLaptop, {{0, 27}, {1280, 773}});
  const Monitor rightPanel = withWorkArea(kLaptop, {{0, 0}, {1232, 800}});
  // A panel 420 points wide on the right: the default column (x 892 to 1256) lies under it.
  const Monitor widePanel = withWorkArea(kLaptop, {{0, 0}, {860, 800}});
  const Monitor externalBottomPanel = withWorkArea(kExternal, {{1280, 0}, {1920, 1040}});
  struct Case {
    const char* what;
    Monitor monitor;
    std::optional<Point> saved;
    Point shown;  // from the monitor's corner
    Rect workArea;
  };
  // The top panel gives a default y of 27 + 24 = 51. The right panel gives x 1232 − 24 − 364 =
  // 844, and x 1000 is moved back to 1232 − 364 = 868. The wide panel gives 860 − 24 − 364 = 472.
  // On the external monitor, y 1000 is clamped to 1040 − 170 = 870.
  const Case cases[] = {
      {"top panel: the default corner is 24 points below it", topPanel, {}, {892, 27 + 24}, {{0, 27}, {1280, 773}}},
      {"top panel: a position under it shows just below it",
       topPanel,
       Point{100, 10},
       {100, 27},
       {{0, 27}, {1280, 773}}},
      {"top panel: a position below it is kept as it is", topPanel, Point{100, 40}, {100, 40}, {{0, 27}, {1280, 773}}},
      {"right panel: the default corner is 24 points left of it",
       rightPanel,
       {},
       {1232 - 24 - 364, 24},
       {{0, 0}, {1232, 800}}},
      {"right panel: a position under it shows just beside it",
       rightPanel,
       Point{1000, 300},
       {1232 - 364, 300},
       {{0, 0}, {1232, 800}}},
      {"a panel over the default column: the column moves left of it",
       widePanel,
       {},
       {860 - 24 - 364, 24},
       {{0, 0}, {860, 800}}},
      {"bottom panel on a second monitor: positions count from that monitor's corner",
       externalBottomPanel,
       Point{10, 1000},
       {10, 1040 - 170},
       {{0, 0}, {1920, 1040}}},
      {"a work area off the monitor is no work area",
       withWorkArea(kLaptop, {{2000, 0}, {100, 100}}),
       Point{0, 0},
       {0, 0},
       {{0, 0}, {1280, 800}}},
      {"none told: the whole monitor", kLaptop, Point{0, 0}, {0, 0}, {{0, 0}, {1280, 800}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto widgets = placeWidgets(
        std::vector{placed("a", "RemindersWidget", WidgetFamily::systemMedium, {}, c.saved)}, std::vector{c.monitor});
    ASSERT_EQ(widgets.size(), 1u);
    EXPECT_EQ(widgets[0].position, c.shown);
    // The frame's origin is the monitor's origin plus the shown position, e.g. 1280 + 10 on the
    // external monitor.
    EXPECT_EQ(widgets[0].frame.origin,
              (Point{c.monitor.area.origin.x + c.shown.x, c.monitor.area.origin.y + c.shown.y}));
    // The work area comes back from the monitor's corner: the external panel's {{1280, 0}, {1920,
    // 1040}} becomes {{0, 0}, {1920, 1040}}.
    EXPECT_EQ(widgets[0].workArea, c.workArea);
  }
}

TEST(DesktopPlacementTest, AWidgetLargerThanItsMonitorSitsAtItsCorner) {
  const std::vector<Monitor> tiny = {{"VIRTUAL-1", {{0, 0}, {300, 100}}, true}};
  const auto widgets =
      placeWidgets(std::vector{placed("a", "RemindersWidget", WidgetFamily::systemMedium, {}, {})}, tiny);
  ASSERT_EQ(widgets.size(), 1u);
  // The 300 × 100 monitor is smaller than the 364 × 170 widget, so it sits at 0, 0 rather than at
  // a negative position.
  EXPECT_EQ(widgets[0].position, (Point{0, 0}));
}

TEST(DesktopPlacementTest, WithoutAPrimaryTheFirstMonitorAndWithoutMonitorsNothing) {
  const std::vector<Monitor> unnamed = {{"HEADLESS-1", {{0, 0}, {1000, 700}}, false},
                                        {"HEADLESS-2", {{1000, 0}, {1000, 700}}, false}};
  const auto widgets = placeWidgets(defaultPlacements(), unnamed);
  ASSERT_EQ(widgets.size(), 2u);
  EXPECT_EQ(widgets[0].monitor, "HEADLESS-1");
  EXPECT_EQ(widgets[1].monitor, "HEADLESS-1");
  // With no monitors, no widget is placed at all.
  EXPECT_TRUE(placeWidgets(defaultPlacements(), std::vector<Monitor>{}).empty());
}

}  // namespace
}  // namespace olvero
