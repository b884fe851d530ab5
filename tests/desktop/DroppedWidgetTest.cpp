/*
 * Checks the steps behind dropping a dragged widget. monitorUnderDrop picks which monitor a
 * dropped rectangle belongs to, and placementMonitorName picks how desktop.ini names that monitor.
 * saveDroppedWidget snaps the drop, writes it into the widget's section and reports the settled
 * position. The last test reads the file back after each save to pin its exact text.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "desktop/DroppedWidget.h"
#include "support/TemporaryFolder.h"

namespace olvero {
namespace {

// A wide monitor on the left and a smaller one right of it, their tops aligned, so that below
// the smaller one there is a gap that belongs to neither.
const std::vector<Monitor> kMonitors = {
    {.connector = "DP-1", .area = {{0, 0}, {1920, 1080}}, .isPrimary = true, .identity = "Dell U2720Q 7XK2M93"},
    {.connector = "HDMI-1", .area = {{1920, 0}, {1280, 800}}, .isPrimary = false, .identity = "BenQ GW2480"},
};

TEST(DroppedWidgetTest, LandsOnTheMonitorUnderItsCentre) {
  constexpr Size kSmall{170, 170};
  struct Case {
    const char* what;
    Point origin;
    std::size_t current;
    std::size_t expected;
  };
  // With 170-pixel widgets the centre is 85 pixels in. Origin 1835 puts it at x 1920, the second
  // monitor's first column, so a shared edge belongs to the right-hand monitor. Origin (1850, 850)
  // puts the centre at (1935, 935), in the gap. The overlap with the first monitor is 70 by 170,
  // and with the second it is none, so the first wins.
  const std::vector<Case> cases = {
      {"well inside the first", {100, 100}, 0, 0},
      {"well inside the second", {2000, 100}, 0, 1},
      {"straddling the edge, centre on the first", {1800, 100}, 1, 0},
      {"straddling the edge, centre on the second", {1840, 100}, 0, 1},
      {"centre exactly on the shared edge: the right-hand one", {1835, 100}, 0, 1},
      {"centre in the gap below the second: the one it overlaps most", {1850, 850}, 1, 0},
      {"centre off every monitor, mostly over the second", {3100, -100}, 0, 1},
      {"over no monitor at all: where it came from", {5000, 5000}, 1, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(monitorUnderDrop({c.origin, kSmall}, c.current, kMonitors), c.expected) << c.what;
  }
  // One above the other: the centre's y decides.
  const std::vector<Monitor> stacked = {
      {.connector = "DP-1", .area = {{0, 0}, {1920, 1080}}, .isPrimary = true},
      {.connector = "DP-2", .area = {{0, 1080}, {1920, 1080}}, .isPrimary = false},
  };
  // Stacked vertically, 1080 - 85 - 1 puts the centre's y at 1079, the upper monitor's last row.
  // 1080 - 85 puts it at 1080, so the lower edge rule matches the horizontal one.
  const std::vector<Case> vertical = {
      {"centre just above the shared edge: the upper one", {100, 1080 - 85 - 1}, 1, 0},
      {"centre on the shared edge: the lower one", {100, 1080 - 85}, 0, 1},
      {"mostly over the upper one, centre on the lower", {100, 1000}, 0, 1},
  };
  for (const Case& c : vertical) {
    EXPECT_EQ(monitorUnderDrop({c.origin, kSmall}, c.current, stacked), c.expected) << c.what;
  }
}

// The identity is used when no other monitor in the list shares it. Twins with the same identity
// fall back to the connector, as does a monitor with no identity.
TEST(DroppedWidgetTest, NamesTheMonitorByItsIdentityWhenItIsItsOwn) {
  EXPECT_EQ(placementMonitorName(kMonitors[1], kMonitors), "BenQ GW2480");
  // Two of one model without serial numbers: only the connector tells them apart.
  const std::vector<Monitor> twins = {
      {.connector = "DP-1", .area = {{0, 0}, {1920, 1080}}, .isPrimary = true, .identity = "BenQ GW2480"},
      {.connector = "DP-2", .area = {{1920, 0}, {1920, 1080}}, .isPrimary = false, .identity = "BenQ GW2480"},
  };
  EXPECT_EQ(placementMonitorName(twins[1], twins), "DP-2");
  const Monitor unnamed{.connector = "HEADLESS-2", .area = {{0, 0}, {800, 600}}};
  EXPECT_EQ(placementMonitorName(unnamed, std::vector<Monitor>{unnamed}), "HEADLESS-2");
}

TEST(DroppedWidgetTest, KeepsTheNewMonitorOnlyWhenItChanged) {
  const testing::TemporaryFolder folder;
  const auto file = folder.path() / "desktop.ini";
  std::ofstream(file) << "[today]\nkind=RemindersWidget\nfamily=small\nmonitor=DP-1\nx=40\ny=40\n";
  const auto text = [&] {
    std::ostringstream read;
    read << std::ifstream(file).rdbuf();
    return read.str();
  };

  // Dropped at (203, 117), the widget settles at (200, 120), the nearest multiples of 8. Because a
  // monitor name is passed, the monitor line is rewritten too.
  DropResult moved = saveDroppedWidget(file, "today", {203, 117}, {170, 170}, {{0, 0}, {1280, 800}}, {}, "BenQ GW2480");
  EXPECT_EQ(moved.problem, std::nullopt);
  EXPECT_EQ(moved.settled, (Point{200, 120}));
  EXPECT_EQ(text(), "[today]\nkind=RemindersWidget\nfamily=small\nmonitor=BenQ GW2480\nx=200\ny=120\n");

  // With no monitor name passed, the monitor line keeps its earlier value and only the position
  // changes: 61 and 59 round to 64 and 56.
  DropResult stayed = saveDroppedWidget(file, "today", {61, 59}, {170, 170}, {{0, 0}, {1280, 800}}, {});
  EXPECT_EQ(stayed.problem, std::nullopt);
  EXPECT_EQ(text(), "[today]\nkind=RemindersWidget\nfamily=small\nmonitor=BenQ GW2480\nx=64\ny=56\n");
}

}  // namespace
}  // namespace olvero
