#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "desktop/DragTracker.h"

namespace olvero {
namespace {

constexpr double kSlop = 8;

// A pointer moving over a window that a compositor moves: each step is where the pointer is on
// the screen, and whether the offset the tracker gives is committed (the compositor moves the
// surface) before the next event. Events carry positions relative to the surface as last
// committed, as a Wayland compositor sends them; with `rootFrame` they are screen positions, as
// X11 sends them, and nothing is committed.
struct Step {
  Point screen;
  bool committed;
  std::optional<Point> expected;  // the offset the window is asked to move to; none within the slop
};

struct Case {
  const char* what;
  bool rootFrame;
  Point pressed;  // on the screen; the window starts at the screen's origin
  std::vector<Step> steps;
  double leftLimit;  // the window is kept at or right of this offset (a margin is never negative)
};

TEST(DragTrackerTest, FollowsThePointerWhereverTheEventsAreRelativeTo) {
  const std::vector<Case> cases = {
      {"X11: root positions, the frame never moves",
       true,
       {100, 100},
       {{{104, 103}, false, std::nullopt}, {{150, 120}, false, Point{50, 20}}, {{10, 5}, false, Point{-90, -95}}},
       -1000},
      {"KWin: each motion relative to the surface its last commit moved",
       false,
       {20, 20},
       {{{60, 20}, true, Point{40, 0}},
        {{100, 20}, true, Point{80, 0}},
        {{140, 30}, true, Point{120, 10}},
        {{120, 60}, true, Point{100, 40}}},
       -1000},
      {"a motion sent before the last move was committed is relative to where the surface was",
       false,
       {20, 20},
       {{{60, 20}, false, Point{40, 0}}, {{70, 25}, true, Point{50, 5}}, {{90, 25}, true, Point{70, 5}}},
       -1000},
      {"within the slop no drag starts; past it, back inside the slop, the window still follows",
       false,
       {20, 20},
       {{{28, 12}, true, std::nullopt}, {{40, 20}, true, Point{20, 0}}, {{22, 20}, true, Point{2, 0}}},
       -1000},
      {"kept on the monitor: the next motion is relative to where it was kept",
       false,
       {120, 20},
       {{{20, 20}, true, Point{-100, 0}}, {{60, 20}, true, Point{-60, 0}}, {{140, 20}, true, Point{20, 0}}},
       -60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Point surface;  // where the compositor has the window, as an offset from where it was pressed
    DragTracker tracker(c.pressed, kSlop);
    for (const Step& step : c.steps) {
      const Point event = c.rootFrame ? step.screen : Point{step.screen.x - surface.x, step.screen.y - surface.y};
      const std::optional<Point> offset = tracker.follow(event);
      EXPECT_EQ(offset, step.expected) << "pointer at " << step.screen.x << ", " << step.screen.y;
      if (!offset) continue;
      const Point kept{std::max(offset->x, c.leftLimit), offset->y};
      tracker.ask(kept);
      if (step.committed && !c.rootFrame) {
        tracker.commit(kept);
        surface = kept;
      }
    }
    EXPECT_TRUE(tracker.dragging());
  }
}

TEST(DragTrackerTest, FollowsFromWhereTheCompositorSaysTheWindowIs) {
  // The GNOME Shell extension moves the window some time after it is asked, and says where it
  // put it: moves asked since are still on their way, and events are relative to the window's
  // place when mutter sent them.
  DragTracker tracker({20, 20}, kSlop);
  ASSERT_EQ(tracker.follow({60, 20}), (Point{40, 0}));
  tracker.ask({40, 0});
  ASSERT_EQ(tracker.follow({70, 20}), (Point{50, 0}));  // sent before the first move
  tracker.ask({50, 0});
  tracker.commit({40, 0});                              // the first move, told while the second is on its way
  EXPECT_EQ(tracker.follow({40, 25}), (Point{60, 5}));  // the pointer at 80, 25 on the screen
  tracker.ask({60, 5});
  tracker.commit({56, 5});                              // kept elsewhere than asked
  EXPECT_EQ(tracker.follow({54, 20}), (Point{90, 5}));  // the pointer at 110, 25 on the screen
}

TEST(DragTrackerTest, DropsWhereTheWindowWasLastAskedToGo) {
  // KWin repeats the last motion's position in the release, relative to the surface that motion
  // moved: taken as a new position it would overshoot by that motion's step.
  DragTracker tracker({20, 20}, kSlop);
  ASSERT_EQ(tracker.follow({60, 20}), (Point{40, 0}));
  tracker.ask({40, 0});
  tracker.commit({40, 0});
  ASSERT_EQ(tracker.follow({60, 20}), (Point{80, 0}));  // the pointer at 100, 20 on the screen
  tracker.ask({80, 0});
  tracker.commit({80, 0});
  EXPECT_EQ(tracker.dropOffset(), (Point{80, 0}));
  EXPECT_FALSE(tracker.click({60, 20}));
  // In a frame that stays put (X11's root) the release's position is the pointer's own.
  DragTracker root({100, 100}, kSlop);
  ASSERT_EQ(root.follow({150, 120}), (Point{50, 20}));
  root.ask({50, 20});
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
