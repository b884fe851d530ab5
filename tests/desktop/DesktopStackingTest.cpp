#include <gtest/gtest.h>

#include <vector>

#include "desktop/DesktopStacking.h"

namespace olvero {
namespace {

// Windows by role: W1, W2 the host's widgets, D and E other programs' desktop windows (E above
// D when both), N a normal window (a terminal, a panel).
constexpr StackedWindow W1{1, true, true};
constexpr StackedWindow W2{2, true, true};
constexpr StackedWindow D{10, false, true};
constexpr StackedWindow E{11, false, true};
constexpr StackedWindow N{20, false, false};

TEST(DesktopStackingTest, WidgetsGoJustAboveTheTopmostOtherDesktopWindow) {
  struct Case {
    const char* what;
    std::vector<StackedWindow> stacking;  // bottom to top
    std::vector<RestackMove> expected;
  };
  const std::vector<Case> cases = {
      {"no other desktop window", {W1, W2, N}, {}},
      {"already above the desktop window", {D, W1, W2, N}, {}},
      {"the desktop window raised over both (a click on it)", {W1, W2, D, N}, {{1, 10}, {2, 1}}},
      {"between the widgets: only the lower one moves", {W1, D, W2, N}, {{1, 10}}},
      {"two desktop windows: above the higher one", {D, W1, E, W2}, {{1, 11}}},
      {"under both desktop windows", {W2, W1, D, E, N}, {{2, 11}, {1, 2}}},
      {"a normal window between them stays above the widgets", {W1, N, D}, {{1, 10}}},
      {"a normal window below the desktop window does not count", {N, W1, D}, {{1, 10}}},
      {"nothing shown", {D, N}, {}},
      {"an empty list (no window manager)", {}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(widgetRestacks(c.stacking), c.expected) << c.what;
  }
}

TEST(DesktopStackingTest, TheRestackEndsWhereItBegan) {
  // The order a restack brings is one that asks for nothing more: no loop on the host's own
  // change of the stacking list.
  const std::vector<StackedWindow> after = {D, W1, W2, N};
  EXPECT_TRUE(widgetRestacks(after).empty());
}

TEST(DesktopStackingTest, WindowTypesByWindowManager) {
  const std::vector<std::string> desktop = {"_NET_WM_WINDOW_TYPE_DESKTOP", "_NET_WM_WINDOW_TYPE_NORMAL"};
  const std::vector<std::string> dock = {"_NET_WM_WINDOW_TYPE_DOCK"};
  struct Case {
    const char* windowManager;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"Openbox", desktop},
      {"IceWM 3.3.1 (Linux 6.1.0/x86_64)", desktop},
      {"Metacity (Marco)", desktop},
      {"Mutter (Muffin)", dock},
      {"GNOME Shell", desktop},
      {"Xfwm4", desktop},
      {"", desktop},
  };
  for (const Case& c : cases) EXPECT_EQ(widgetWindowTypes(c.windowManager), c.expected) << c.windowManager;
}

TEST(DesktopStackingTest, RapidRestacksStopAfterAFewUntilTheSpanHasPassed) {
  RestackGuard guard;
  struct Step {
    std::uint32_t at;
    bool allowed;
  };
  const std::vector<Step> steps = {
      {1000, true},        {1010, true},  {1020, true}, {1030, true},  // a program fighting back
      {1040, false},       {1900, false},                              // given up on, within the span
      {2000, true},                                                    // the span has passed: answered again
      {2500, true},        {9000, true},                               // a user's clicks, seconds apart
      {0xFFFFFFF0U, true}, {5, true},                                  // the server's clock wraps
  };
  for (const Step& step : steps) EXPECT_EQ(guard.allow(step.at), step.allowed) << "at " << step.at;
}

}  // namespace
}  // namespace olvero
