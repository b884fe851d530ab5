#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/PlacementFile.h"

namespace olvero {
namespace {

const std::vector<std::string> kKinds = {"RemindersWidget", "SuggestionsWidget"};

TEST(PlacementFileTest, ReadsOneWidgetPerGroup) {
  const PlacementFile file = readPlacementFile(R"([today]
kind=RemindersWidget
family=large
monitor=HDMI-1
x=100
y=40.5

# The suggestions stack in the corner of the primary monitor.
[ideas]
kind=SuggestionsWidget
family=systemSmall
)",
                                               kKinds);
  EXPECT_TRUE(file.problems.empty());
  ASSERT_EQ(file.placements.size(), 2u);
  EXPECT_EQ(file.placements[0].name, "today");
  EXPECT_EQ(file.placements[0].kind, "RemindersWidget");
  EXPECT_EQ(file.placements[0].family, WidgetFamily::systemLarge);
  EXPECT_EQ(file.placements[0].monitor, "HDMI-1");
  EXPECT_EQ(file.placements[0].position, (Point{100, 40.5}));
  EXPECT_EQ(file.placements[1].family, WidgetFamily::systemSmall);
  EXPECT_EQ(file.placements[1].monitor, std::nullopt);
  EXPECT_EQ(file.placements[1].position, std::nullopt);
}

TEST(PlacementFileTest, LeavesOutABadGroupAndSaysWhy) {
  struct Case {
    const char* group;
    const char* problem;
  };
  const Case cases[] = {
      {"[a]\nfamily=small\n", "[a] kind: missing (RemindersWidget or SuggestionsWidget)"},
      {"[a]\nkind=ClockWidget\n", "[a] kind: no widget 'ClockWidget'"},
      {"[a]\nkind=RemindersWidget\nfamily=huge\n", "[a] family: 'huge' is not small, medium or large"},
      {"[a]\nkind=RemindersWidget\nx=10\n", "[a] y: missing (give x and y, or neither)"},
      {"[a]\nkind=RemindersWidget\nx=ten\ny=1\n", "[a] x: 'ten' is not a number of points"},
      {"[a]\nkind=RemindersWidget\nx=1\ny=1e999\n", "[a] y: '1e999' is not a number of points"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.group);
    const PlacementFile file = readPlacementFile(std::string(row.group) + "[b]\nkind=SuggestionsWidget\n", kKinds);
    ASSERT_EQ(file.placements.size(), 1u);
    EXPECT_EQ(file.placements[0].name, "b");
    EXPECT_EQ(file.problems, std::vector<std::string>{row.problem});
  }
}

TEST(PlacementFileTest, WhatIsShownWithoutAFileWithAnEmptyOneAndWithABrokenOne) {
  EXPECT_EQ(placementsToShow(std::nullopt), defaultPlacements());
  EXPECT_EQ(placementsToShow(readPlacementFile("# nothing yet\n", kKinds)), defaultPlacements());
  const PlacementFile broken = readPlacementFile("kind=RemindersWidget\n", kKinds);
  ASSERT_EQ(broken.problems.size(), 1u);
  EXPECT_TRUE(broken.problems[0].starts_with("not a key file: ")) << broken.problems[0];
  // Something was wrong, so the user's intent is unknown: nothing is shown rather than guessed.
  EXPECT_TRUE(placementsToShow(broken).empty());
}

}  // namespace
}  // namespace olvero
