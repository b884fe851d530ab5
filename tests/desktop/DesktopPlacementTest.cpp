#include <gtest/gtest.h>

#include <vector>

#include "desktop/DesktopPlacement.h"

namespace olvero {
namespace {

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
  const std::vector<Monitor> monitors = {kExternal, kLaptop};
  const auto widgets = placeWidgets(defaultPlacements(), monitors);
  ASSERT_EQ(widgets.size(), 2u);
  EXPECT_EQ(widgets[0].kind, "RemindersWidget");
  EXPECT_EQ(widgets[0].family, WidgetFamily::systemMedium);
  EXPECT_EQ(widgets[0].monitor, "eDP-1");
  // 24 points from the right edge (1280 - 24 - 364) and from the top.
  EXPECT_EQ(widgets[0].position, (Point{892, 24}));
  EXPECT_EQ(widgets[0].frame, (Rect{{892, 24}, {364, 170}}));
  // 16 points under the reminders.
  EXPECT_EQ(widgets[1].kind, "SuggestionsWidget");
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

TEST(DesktopPlacementTest, AWidgetLargerThanItsMonitorSitsAtItsCorner) {
  const std::vector<Monitor> tiny = {{"VIRTUAL-1", {{0, 0}, {300, 100}}, true}};
  const auto widgets =
      placeWidgets(std::vector{placed("a", "RemindersWidget", WidgetFamily::systemMedium, {}, {})}, tiny);
  ASSERT_EQ(widgets.size(), 1u);
  EXPECT_EQ(widgets[0].position, (Point{0, 0}));
}

TEST(DesktopPlacementTest, WithoutAPrimaryTheFirstMonitorAndWithoutMonitorsNothing) {
  const std::vector<Monitor> unnamed = {{"HEADLESS-1", {{0, 0}, {1000, 700}}, false},
                                        {"HEADLESS-2", {{1000, 0}, {1000, 700}}, false}};
  const auto widgets = placeWidgets(defaultPlacements(), unnamed);
  ASSERT_EQ(widgets.size(), 2u);
  EXPECT_EQ(widgets[0].monitor, "HEADLESS-1");
  EXPECT_EQ(widgets[1].monitor, "HEADLESS-1");
  EXPECT_TRUE(placeWidgets(defaultPlacements(), std::vector<Monitor>{}).empty());
}

}  // namespace
}  // namespace olvero
