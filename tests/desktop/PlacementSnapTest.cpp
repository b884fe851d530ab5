/*
 * Checks where snappedPosition puts a dragged widget of a given size. An edge within 8 points of
 * another widget's edge, or of the area's edge, is lined up with it. Otherwise each axis rounds on
 * its own to an 8-point grid, and the result is kept inside the given area.
 */
#include <gtest/gtest.h>

#include <vector>

#include "desktop/PlacementSnap.h"

namespace olvero {
namespace {

TEST(PlacementSnapTest, LinesUpWithNearEdgesElseTheGrid) {
  constexpr Rect kArea{{0, 0}, {1280, 800}};
  constexpr Size kWidget{100, 100};
  const std::vector<Rect> others = {{{500, 300}, {200, 150}}};
  struct Case {
    const char* what;
    Point proposed;
    Point expected;
  };
  // Worked examples: 204 lies 4 from both 200 and 208 and goes up to 208, while 115 is 3 from 112.
  // The other widget spans 500 to 700 by 300 to 450, so x 708 puts the left edge 8 from 700 and
  // snaps, while 709 falls to the grid at 712. At y 356 the bottom is at 456, 6 from 450.
  const std::vector<Case> cases = {
      {"far from every edge: the grid", {203, 117}, {200, 120}},
      {"grid rounds to the nearest line", {204, 115}, {208, 112}},
      {"left edge on the other's right edge", {705, 43}, {700, 40}},
      {"an edge exactly 8 points away still snaps", {708, 43}, {700, 40}},
      {"9 points away: the grid", {709, 43}, {712, 40}},
      {"right edge on the other's left edge", {397, 43}, {400, 40}},
      {"top edge on the other's top edge, 3 points off", {203, 303}, {200, 300}},
      {"bottom edge on the other's bottom edge", {203, 356}, {200, 350}},
      {"both axes at once", {706, 452}, {700, 450}},
      {"the monitor's edges count", {5, 694}, {0, 700}},
      {"right edge on the other's right edge", {596, 250}, {600, 248}},
      {"dropped off the monitor: kept on it", {-50, 900}, {0, 700}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(snappedPosition(c.proposed, kWidget, kArea, others), c.expected) << c.what;
  }
}

TEST(PlacementSnapTest, LinesUpWithTheWorkAreasEdgesAndStaysInsideIt) {
  // A 27-point panel on top and a 48-point one on the right of a 1280 x 800 monitor.
  constexpr Rect kWork{{0, 27}, {1232, 773}};
  constexpr Size kWidget{100, 100};
  struct Case {
    const char* what;
    Point proposed;
    Point expected;
  };
  // The work area starts at y 27 and ends at x 1232, so a 100-point widget is held to y of at
  // least 27 and x of at most 1132. At x 1127 its right edge at 1227 snaps to 1232.
  const std::vector<Case> cases = {
      {"near the panel's edge: on it, off the grid", {203, 31}, {200, 27}},
      {"dropped on the panel: just below it", {203, 5}, {200, 27}},
      {"near the right panel: beside it", {1127, 400}, {1132, 400}},
      {"dropped on the right panel: beside it", {1200, 400}, {1132, 400}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(snappedPosition(c.proposed, kWidget, kWork, {}), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace olvero
