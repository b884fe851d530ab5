#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "desktop/DragTracker.h"

namespace olvero {
namespace {

constexpr double kSlop = 8;

// A pointer moving in a frame that stays put during the drag (X11's root window, or the
// widget's own layer surface, which stays where it was pressed): each step is where the pointer
// is in that frame.
struct Step {
  Point pointer;
  std::optional<Point> expected;  // the offset the window is asked to move to; none within the slop
};

struct Case {
  const char* what;
  Point pressed;
  std::vector<Step> steps;
  double leftLimit;  // the window is kept at or right of this offset (a margin is never negative)
  Point dropped;
};

TEST(DragTrackerTest, FollowsThePointerFromWhereItWasPressed) {
  const std::vector<Case> cases = {
      {"within the slop no drag starts; past it, back inside the slop, the window still follows",
       {20, 20},
       {{{28, 12}, std::nullopt}, {{40, 20}, Point{20, 0}}, {{22, 20}, Point{2, 0}}},
       -1000,
       {2, 0}},
      {"positions outside the surface, as a drag's are, and back",
       {100, 100},
       {{{150, 120}, Point{50, 20}}, {{10, -5}, Point{-90, -105}}, {{400, 90}, Point{300, -10}}},
       -1000,
       {300, -10}},
      {"kept on the monitor: the drop is where it was kept, not where the pointer went",
       {120, 20},
       {{{60, 20}, Point{-60, 0}}, {{20, 20}, Point{-100, 0}}},
       -60,
       {-60, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DragTracker tracker(c.pressed, kSlop);
    for (const Step& step : c.steps) {
      const std::optional<Point> offset = tracker.follow(step.pointer);
      EXPECT_EQ(offset, step.expected) << "pointer at " << step.pointer.x << ", " << step.pointer.y;
      if (offset) tracker.ask({std::max(offset->x, c.leftLimit), offset->y});
    }
    EXPECT_TRUE(tracker.dragging());
    EXPECT_EQ(tracker.dropOffset(), c.dropped);
    EXPECT_FALSE(tracker.click(c.steps.back().pointer));
  }
  // Where the window manager may hold the window back (X11), the release's own position.
  DragTracker root({100, 100}, kSlop);
  ASSERT_EQ(root.follow({150, 120}), (Point{50, 20}));
  EXPECT_EQ(root.offsetAt({160, 90}), (Point{60, -10}));
}

TEST(DragTrackerTest, APressAndReleaseWithinTheSlopIsAClick) {
  struct Release {
    Point released;
    bool click;
  };
  for (const Release& c :
       std::vector<Release>{{{20, 20}, true}, {{28, 12}, true}, {{29, 20}, false}, {{20, 11}, false}}) {
    EXPECT_EQ(DragTracker({20, 20}, kSlop).click(c.released), c.click) << c.released.x << ", " << c.released.y;
  }
  DragTracker moved({20, 20}, kSlop);
  ASSERT_TRUE(moved.follow({40, 20}));
  EXPECT_FALSE(moved.click({20, 20})) << "a drag brought back to where it started is no click";
}

}  // namespace
}  // namespace olvero
