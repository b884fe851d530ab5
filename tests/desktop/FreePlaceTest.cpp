/*
 * Checks the search that places widgets without a position in a monitor's work area. It fills the
 * top-right column downwards, then moves to columns further left, keeping a margin from the edges
 * and a gap between widgets. A table of cases pins the answers of firstFreePlace. directSearch is
 * a slow reference search, and FreePlaces is checked against it on random desks as rects are added
 * one by one. Two tests drive placeWidgets end to end: one shows that a loose widget avoids a
 * positioned one, and one that a full monitor sends further widgets to its corner.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "desktop/DesktopPlacement.h"
#include "desktop/FreePlace.h"
#include "platform/layout/WidgetCanvas.h"

namespace olvero {
namespace {

// A 1280 by 800 work area at the origin, unless a case gives its own. Every expected point below
// works out only with a 24-point corner margin and a 16-point gap, for example the corner column
// 1280 - 24 - 170 = 1086.
constexpr Size kScreen{1280, 800};
constexpr Size kSmall{170, 170};

TEST(FreePlaceTest, FirstFreePlaceFromTheTopRightDownThenLeft) {
  // These are the two top slots of the first column: y 24, and y 24 + 170 + 16 = 210 just below
  // it.
  const Rect corner{{1280 - 24 - 170, 24}, kSmall};
  const Rect below{{1280 - 24 - 170, 24 + 170 + 16}, kSmall};
  struct Case {
    const char* what;
    std::vector<Rect> occupied;
    Size area;
    std::optional<Point> expected;
    // It is combined with area to form the Rect searched, so a panel on the top or left edge
    // shifts both the area and the expected point.
    Point origin = {};  // of the work area on its monitor
  };
  // In "nearly touching", the corner slot ends at 194 and needs 16 more points before the widget
  // at 204. The next row's bottom, 390 + 170, overruns 394 - 24, so the search moves to x 1086 -
  // 186 = 900. In the left-panel case only 280 points remain from x 1000, and column 900 lies left
  // of 1000 + 24.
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
      {"a widget 16 points left of the column leaves it free",
       {{{1086 - 16 - 170, 24}, kSmall}},
       kScreen,
       Point{1086, 24}},
      {"15 points left of it is too close", {{{1086 - 15 - 170, 24}, kSmall}}, kScreen, Point{1086, 210}},
      {"the bottom margin is kept: the column fits exactly", {}, {1280, 24 + 170 + 24}, Point{1086, 24}},
      {"a point less and it does not", {}, {1280, 24 + 170 + 23}, std::nullopt},
      {"a row that would cross the bottom margin moves to the next column",
       {corner},
       {1280, 24 + 170 + 16 + 170 + 23},
       Point{900, 24}},
      {"no room at all", {{{0, 0}, {1280, 800}}}, kScreen, std::nullopt},
      {"monitor smaller than the widget", {}, {100, 100}, std::nullopt},
      {"under a 27-point top panel: the corner moves down by it", {}, {1280, 773}, Point{1086, 51}, {0, 27}},
      {"beside a 64-point right panel: the corner moves left by it", {}, {1216, 800}, Point{1022, 24}},
      {"a widget under the top panel does not push the column down",
       {{{1086, 0}, {170, 20}}},
       {1280, 773},
       Point{1086, 51},
       {0, 27}},
      {"a left panel: no column left of it",
       {corner, below, {{1086, 396}, kSmall}, {{1086, 582}, kSmall}},
       {1280 - 1000, 800},
       std::nullopt,
       {1000, 0}},
  };
  for (const Case& c : cases) {
    // Expected points are absolute rather than relative to the area's origin, as the y of 51 in
    // the top-panel case shows.
    EXPECT_EQ(firstFreePlace(kSmall, {c.origin, c.area}, c.occupied, kCornerMargin, kStackGap), c.expected) << c.what;
  }
}

TEST(FreePlaceTest, WidgetsWithoutAPositionAvoidThoseWithOne) {
  // This is one primary monitor, the same size as kScreen.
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
  // The name check below relies on the placed widgets coming back in request order.
  const auto placed = placeWidgets(requests, monitors);
  ASSERT_EQ(placed.size(), 2u);
  EXPECT_EQ(placed[0].name, "loose");
  const Rect fixedFrame = placed[1].frame;
  const Rect looseFrame = placed[0].frame;
  // Two frames do not overlap when one lies wholly left of, right of, above or below the other;
  // the <= lets them share an edge.
  EXPECT_TRUE(looseFrame.maxX() <= fixedFrame.minX() || looseFrame.minX() >= fixedFrame.maxX() ||
              looseFrame.maxY() <= fixedFrame.minY() || looseFrame.minY() >= fixedFrame.maxY())
      << "overlap at " << looseFrame.minX() << "," << looseFrame.minY();
}

// Every column against every row against every widget: slow, but plainly what FreePlace.h says.
std::optional<Point> directSearch(Size size, const Rect& area, const std::vector<Rect>& occupied) {
  // Two rects are too close when one, grown by the gap on every side, overlaps the other. The
  // strict < allows exactly 16 points of space, as in the "16 points left" case.
  const auto tooClose = [](const Rect& a, const Rect& b) {
    return a.minX() - kStackGap < b.maxX() && b.minX() < a.maxX() + kStackGap && a.minY() - kStackGap < b.maxY() &&
           b.minY() < a.maxY() + kStackGap;
  };
  // Candidate columns are the corner column plus, for each occupied rect, the column whose right
  // edge sits a gap short of that rect's left edge.
  std::vector<double> columns = {area.maxX() - kCornerMargin - size.width};
  // Candidate rows are the top row plus, for each occupied rect, the row a gap below its bottom.
  std::vector<double> rows = {area.minY() + kCornerMargin};
  for (const Rect& other : occupied) {
    columns.push_back(other.minX() - kStackGap - size.width);
    rows.push_back(other.maxY() + kStackGap);
  }
  // Columns run from right to left and rows from the top down, so the first hit is the topmost
  // free row of the rightmost column.
  std::sort(columns.begin(), columns.end(), std::greater<>());
  std::sort(rows.begin(), rows.end());
  for (const double x : columns) {
    // Candidates that fall outside the area or into its margins are dropped here rather than in
    // tooClose.
    if (x < area.minX() + kCornerMargin || x + size.width > area.maxX() - kCornerMargin) continue;
    for (const double y : rows) {
      if (y < area.minY() + kCornerMargin || y + size.height > area.maxY() - kCornerMargin) continue;
      const Rect candidate{{x, y}, size};
      if (std::none_of(occupied.begin(), occupied.end(),
                       [&](const Rect& other) { return tooClose(candidate, other); })) {
        return Point{x, y};
      }
    }
  }
  return std::nullopt;
}

TEST(FreePlaceTest, TheQuickSearchFindsWhatTheDirectOneFinds) {
  // A fixed seed draws the same desks on every run, so the desk and widget numbers in a failure
  // can be replayed.
  std::mt19937 random(20261217);
  const std::vector<Size> sizes = {widgetSize(WidgetFamily::systemSmall), widgetSize(WidgetFamily::systemMedium),
                                   widgetSize(WidgetFamily::systemLarge)};
  for (int desk = 0; desk < 200; ++desk) {
    // A work area: the monitor less a panel on its top or left edge, now and then.
    const Rect area{{std::uniform_int_distribution<int>(0, 2)(random) * 32.0,
                     std::uniform_int_distribution<int>(0, 2)(random) * 27.0},
                    {std::uniform_int_distribution<int>(300, 2400)(random) * 1.0,
                     std::uniform_int_distribution<int>(300, 1400)(random) * 1.0}};
    // The FreePlaces object is built once per desk and fed every rect through occupy, so it is
    // checked as it grows and not only when fresh.
    FreePlaces places(area, kCornerMargin, kStackGap);
    std::vector<Rect> occupied;
    // Widgets with a position of their own, then widgets placed one after another, as placeWidgets does.
    const int positioned = std::uniform_int_distribution<int>(0, 6)(random);
    for (int i = 0; i < positioned; ++i) {
      const Size size = sizes[random() % sizes.size()];
      // Positioned widgets can land anywhere from 0 to the area's far edge, so they may overlap
      // each other, stick out of the area or sit in its margins.
      const Rect rect{{std::uniform_int_distribution<int>(0, static_cast<int>(area.maxX()))(random) * 1.0,
                       std::uniform_int_distribution<int>(0, static_cast<int>(area.maxY()))(random) * 1.0},
                      size};
      occupied.push_back(rect);
      places.occupy(rect);
    }
    for (int i = 0; i < 40; ++i) {
      const Size size = sizes[random() % sizes.size()];
      const auto expected = directSearch(size, area, occupied);
      // ASSERT stops at the first disagreement, so the message points at the desk and widget that
      // caused it.
      ASSERT_EQ(places.find(size), expected) << "desk " << desk << ", widget " << i;
      // When nothing is free, the widget is taken at the top-right corner anyway, as placeWidgets
      // does on a full monitor, so later searches face overlapping rects.
      const Rect taken{expected.value_or(Point{area.maxX() - kCornerMargin - size.width, area.minY() + kCornerMargin}),
                       size};
      occupied.push_back(taken);
      places.occupy(taken);
    }
  }
}

TEST(FreePlaceTest, AFullMonitorSendsTheRestToItsTopRightCorner) {
  // Column 366 = 560 - 24 - 170 holds rows 24 and 210, since 210 + 170 = 380 fits under 420 - 24
  // but 396 + 170 does not. Column 180 = 366 - 186 holds two more, and 180 - 186 is negative.
  const std::vector<Monitor> monitors = {{"eDP-1", {{0, 0}, {560, 420}}, true}};
  std::vector<PlacementRequest> requests;
  for (int i = 0; i < 6; ++i) {
    std::string name = "w";
    name += std::to_string(i);
    requests.push_back({.name = std::move(name),
                        .kind = "RemindersWidget",
                        .family = WidgetFamily::systemSmall,
                        .monitor = std::nullopt,
                        .position = std::nullopt});
  }
  std::vector<Point> positions;
  for (const PlacedWidget& widget : placeWidgets(requests, monitors)) positions.push_back(widget.position);
  // Two columns of two fit; the fifth and sixth go to the corner, as the first did.
  EXPECT_EQ(positions, (std::vector<Point>{{366, 24}, {366, 210}, {180, 24}, {180, 210}, {366, 24}, {366, 24}}));
}

}  // namespace
}  // namespace olvero
