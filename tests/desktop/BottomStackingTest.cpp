#include <gtest/gtest.h>

#include "desktop/BottomStacking.h"

namespace olvero {
namespace {

// The kept window, another widget of the host's, and two other programs' windows.
constexpr unsigned long kKept = 10;
constexpr unsigned long kOtherWidget = 11;
constexpr unsigned long kTerminal = 20;
constexpr unsigned long kFrame = 21;

TEST(BottomStackingTest, LowersAgainOnlyWhenAnotherProgramsWindowMayStandUnder) {
  const auto isOwn = [](unsigned long window) { return window == kKept || window == kOtherWidget; };
  struct Case {
    const char* what;
    Restack restack;
    bool lowerAgain;
  };
  const Case cases[] = {
      // The kept window's own reports.
      {"lowered to the bottom", {kKept, 0}, false},
      {"lowered under the other widget, which stands at the bottom", {kKept, kOtherWidget}, false},
      {"raised above a terminal", {kKept, kTerminal}, true},
      // Another program's windows.
      {"a terminal raised above a frame", {kTerminal, kFrame}, false},
      {"a frame lowered to the bottom", {kFrame, 0}, true},
      {"a terminal put just above the kept window", {kTerminal, kKept}, true},
      {"a terminal put just above the other widget", {kTerminal, kOtherWidget}, true},
      // The host's other widget, kept by its own keeper.
      {"the other widget lowered to the bottom", {kOtherWidget, 0}, false},
      {"the other widget above a terminal", {kOtherWidget, kTerminal}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(leavesWindowUnder(c.restack, kKept, isOwn), c.lowerAgain);
  }
}

}  // namespace
}  // namespace olvero
