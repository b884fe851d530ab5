/*
 * Feeds placement text to readPlacementFile and checks what it keeps and what it reports. Each
 * [group] becomes one placement with a kind from the given list and an optional family, monitor
 * and x/y position, and a group the reader cannot use is left out with a one-line problem naming
 * the group and key. placementsToShow then decides what the desktop shows from a file, from no
 * file or from a broken one. Text written by the PlacementEdits functions must read back through
 * the same reader, and numbers must read and write the same whatever the process locale is.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>
#include <vector>

#include "desktop/PlacementEdits.h"
#include "desktop/PlacementFile.h"

namespace olvero {
namespace {

// The kinds the reader accepts; the missing-kind problem lists them in this order.
const std::vector<std::string> kKinds = {"RemindersWidget", "SuggestionsWidget"};

TEST(PlacementFileTest, ReadsOneWidgetPerGroup) {
  // The blank line and the # comment between groups are skipped. family=large maps to systemLarge,
  // and a group without monitor, x or y leaves those unset rather than defaulted.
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
  // In the loop each row is followed by a good [b], so every row also shows that a bad group costs
  // only itself: [b] is still read and exactly one problem is reported. x and y must come
  // together. 1e999 overflows a double, and nan and a decimal comma are refused like any other
  // text. An empty kind= here is an unknown widget, unlike the old mark below.
  const Case cases[] = {
      {"[a]\nfamily=small\n", "[a] kind: missing (RemindersWidget or SuggestionsWidget)"},
      {"[a]\nkind=ClockWidget\n", "[a] kind: no widget 'ClockWidget'"},
      {"[a]\nkind=RemindersWidget\nfamily=huge\n", "[a] family: 'huge' is not small, medium or large"},
      {"[a]\nkind=RemindersWidget\nx=10\n", "[a] y: missing (give x and y, or neither)"},
      {"[a]\nkind=RemindersWidget\nx=ten\ny=1\n", "[a] x: 'ten' is not a number of points"},
      {"[a]\nkind=RemindersWidget\nx=1\ny=1e999\n", "[a] y: '1e999' is not a number of points"},
      {"[a]\nkind=RemindersWidget\ny=24\n", "[a] x: missing (give x and y, or neither)"},
      {"[a]\nkind=RemindersWidget\nx=nan\ny=1\n", "[a] x: 'nan' is not a number of points"},
      {"[a]\nkind=RemindersWidget\nx=100,5\ny=1\n", "[a] x: '100,5' is not a number of points"},
      {"[a]\nkind=\n", "[a] kind: no widget ''"},
      // The file's escapes make a line break and a control character; the problem stays one line.
      {"[a]\nkind=x\\ny\x01\n", "[a] kind: no widget 'x\\ny\\x01'"},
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
  // With no file at all the defaults are shown, but a file that exists and holds no group shows
  // nothing, even when it is empty.
  EXPECT_EQ(placementsToShow(std::nullopt), defaultPlacements());
  // A file without a group is what removing the last widget leaves: it shows none.
  EXPECT_TRUE(placementsToShow(readPlacementFile("# nothing yet\n", kKinds)).empty());
  EXPECT_TRUE(placementsToShow(readPlacementFile("", kKinds)).empty());
  // What removing the last widget wrote before: none, and nothing to report.
  const PlacementFile formerMark = readPlacementFile("# No widgets\n[none]\nkind=\n", kKinds);
  EXPECT_TRUE(formerMark.placements.empty());
  EXPECT_TRUE(formerMark.problems.empty());
  struct Case {
    const char* text;
    const char* problem;
  };
  const Case broken[] = {
      {"kind=RemindersWidget\n", "line 1: 'kind=RemindersWidget' comes before the first [group]"},
      {"[a]\nkind=RemindersWidget\n[rem\xff"
       "ders]\nkind=RemindersWidget\n",
       "line 3: the line is not UTF-8 text"},
      {"[a]\nkind=Reminders\xc0\xafWidget\n", "line 2: the line is not UTF-8 text"},
  };
  for (const Case& row : broken) {
    const PlacementFile file = readPlacementFile(row.text, kKinds);
    // Something was wrong, so the user's intent is unknown: nothing is shown rather than guessed.
    EXPECT_TRUE(placementsToShow(file).empty()) << row.text;
    EXPECT_EQ(file.problems, std::vector<std::string>{row.problem});
  }
}

TEST(PlacementFileTest, ReadsWhatTheEditsWrite) {
  // A key given twice by hand: the reader takes the last, and an edit changes that one.
  PlacementDocument document = std::get<PlacementDocument>(
      PlacementDocument::parse("[a]\nkind=RemindersWidget\nx=1\ny=8 \nx=2\n[a]\nfamily=small\n"));
  PlacementFile file = readPlacementFile(document.text(), kKinds);
  ASSERT_EQ(file.placements.size(), 1u);
  EXPECT_EQ(file.placements[0].position, (Point{2, 8}));
  EXPECT_EQ(file.placements[0].family, WidgetFamily::systemSmall);  // a group given twice is one
  // The move also adds the monitor key the group lacked, and reading back gives the exact fraction
  // 30.25.
  movePlacement(document, "a", {30.25, 40}, "HDMI-1");
  file = readPlacementFile(document.text(), kKinds);
  ASSERT_EQ(file.placements.size(), 1u);
  EXPECT_EQ(file.placements[0].position, (Point{30.25, 40}));
  EXPECT_EQ(file.placements[0].monitor, "HDMI-1");

  // addPlacement picks the new group's name and returns it. The new group is read after [a], so it
  // is the second placement, and the pair becomes its x and y.
  const std::string name =
      addPlacement(document, "SuggestionsWidget", WidgetFamily::systemLarge, std::nullopt, std::pair{1200.5, 24.0});
  file = readPlacementFile(document.text(), kKinds);
  ASSERT_EQ(file.placements.size(), 2u);
  EXPECT_EQ(file.placements[1].name, name);
  EXPECT_EQ(file.placements[1].position, (Point{1200.5, 24}));
}

// The toolkit sets the user's locale in the host, where "100.5" read by strtod or a stream is
// 100 followed by garbage, and 100.5 written is "100,5": the numbers must not follow it.
TEST(PlacementFileTest, NumbersAreTheSameInEveryLocale) {
  // Both the C locale and the C++ global locale are saved, because strtod and streams follow
  // different ones. Both are restored after the loop, before any skip.
  const std::string before = std::setlocale(LC_ALL, nullptr);
  const std::locale previous = std::locale();
  bool switched = false;
  for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8"}) {
    // A locale that is not installed is passed over; if neither one switches, the test is skipped
    // rather than passed.
    if (!std::setlocale(LC_ALL, name)) continue;
    switched = true;
    std::locale::global(std::locale(name));
    SCOPED_TRACE(name);
    // 2e1 checks exponent notation, which is read as 20.
    const PlacementFile file = readPlacementFile("[a]\nkind=RemindersWidget\nx=100.5\ny=2e1\n", kKinds);
    EXPECT_TRUE(file.problems.empty()) << file.problems.front();
    ASSERT_EQ(file.placements.size(), 1u);
    EXPECT_EQ(file.placements[0].position, (Point{100.5, 20}));
    PlacementDocument document;
    // Writing goes through a fresh document, and the values must use a dot whatever the locale's
    // decimal separator is.
    movePlacement(document, "a", {100.5, 0.25}, std::nullopt);
    EXPECT_EQ(document.value("a", "x"), "100.5");
    EXPECT_EQ(document.value("a", "y"), "0.25");
  }
  std::locale::global(previous);
  std::setlocale(LC_ALL, before.c_str());
  if (!switched) GTEST_SKIP() << "neither de_DE.UTF-8 nor fr_FR.UTF-8 is installed (scripts/setup installs them)";
}

TEST(PlacementFileTest, ShowsAtMostAScreenfulOfWidgets) {
  std::string text;
  // 300 groups: the first 256 are kept, ending at w256. A single problem names [w257] and counts
  // the 300 - 257 = 43 groups after it, rather than giving one problem per dropped group.
  for (int i = 1; i <= 300; ++i) text += "[w" + std::to_string(i) + "]\nkind=RemindersWidget\nfamily=small\n";
  const PlacementFile file = readPlacementFile(text, kKinds);
  EXPECT_EQ(file.placements.size(), kMostPlacements);
  EXPECT_EQ(file.placements.back().name, "w256");
  EXPECT_EQ(file.problems,
            std::vector<std::string>{"[w257] and the 43 groups after it: the desktop shows at most 256 widgets"});
}

}  // namespace
}  // namespace olvero
