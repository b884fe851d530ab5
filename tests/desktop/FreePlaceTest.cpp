#include <gtest/gtest.h>

#include <vector>

#include "desktop/DesktopPlacement.h"
#include "desktop/FreePlace.h"
#include "platform/layout/WidgetCanvas.h"

namespace olvero {
namespace {

constexpr Size kScreen{1280, 800};
constexpr Size kSmall{170, 170};

TEST(FreePlaceTest, FirstFreePlaceFromTheTopRightDownThenLeft) {
  const Rect corner{{1280 - 24 - 170, 24}, kSmall};
  const Rect below{{1280 - 24 - 170, 24 + 170 + 16}, kSmall};
  struct Case {
    const char* what;
    std::vector<Rect> occupied;
    Size area;
    std::optional<Point> expected;
  };
  const std::vector<Case> cases = {
      {"empty monitor: the corner", {}, kScreen, Point{1086, 24}},
      {"corner taken: just below it", {corner}, kScreen, Point{1086, 210}},
      {"a gap in the column is used", {below}, kScreen, Point{1086, 24}},
      {"column full: the next one to the left",
       {corner, below, {{1086, 396}, kSmall}, {{1086, 582}, kSmall}},
       kScreen,
       Point{1086 - 16 - 170, 24}},
      {"a wide widget in the corner pushes the column down", {{{900, 0}, {380, 300}}}, kScreen, Point{1086, 316}},
      {"nearly touching is too close", {{{1086, 24 + 170 + 10}, kSmall}}, {1280, 200 + 24 + 170}, Point{900, 24}},
      {"no room at all", {{{0, 0}, {1280, 800}}}, kScreen, std::nullopt},
      {"monitor smaller than the widget", {}, {100, 100}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(firstFreePlace(kSmall, c.area, c.occupied, kCornerMargin, kStackGap), c.expected) << c.what;
  }
}

TEST(FreePlaceTest, WidgetsWithoutAPositionAvoidThoseWithOne) {
  const std::vector<Monitor> monitors = {{"eDP-1", {{0, 0}, {1280, 800}}, true}};
  PlacementRequest fixed{.name = "fixed",
                         .kind = "RemindersWidget",
                         .family = WidgetFamily::systemMedium,
                         .monitor = std::nullopt,
                         .position = Point{1000, 30}};
  PlacementRequest loose{.name = "loose",
                         .kind = "SuggestionsWidget",
                         .family = WidgetFamily::systemSmall,
                         .monitor = std::nullopt,
                         .position = std::nullopt};
  // The loose one comes first in the file, yet does not land on the fixed one.
  const std::vector<PlacementRequest> requests = {loose, fixed};
  const auto placed = placeWidgets(requests, monitors);
  ASSERT_EQ(placed.size(), 2u);
  EXPECT_EQ(placed[0].name, "loose");
  const Rect fixedFrame = placed[1].frame;
  const Rect looseFrame = placed[0].frame;
  EXPECT_TRUE(looseFrame.maxX() <= fixedFrame.minX() || looseFrame.minX() >= fixedFrame.maxX() ||
              looseFrame.maxY() <= fixedFrame.minY() || looseFrame.minY() >= fixedFrame.maxY())
      << "overlap at " << looseFrame.minX() << "," << looseFrame.minY();
}

}  // namespace
}  // namespace olvero
