/*
 * Checks PlacementDocument, the parsed placement file. parse yields either a document or a syntax
 * error carrying its line. Values are read per group and key. Edits rewrite only the lines they
 * touch, so comments and blank lines survive and the written text parses back the same.
 */
#include <gtest/gtest.h>

#include <vector>

#include "desktop/PlacementDocument.h"

namespace olvero {
namespace {

PlacementDocument parsed(std::string_view text) {
  auto result = PlacementDocument::parse(text);
  // EXPECT is used here because a helper that returns a value cannot use ASSERT. If parsing
  // failed, std::get throws and the test fails at that point.
  EXPECT_TRUE(std::holds_alternative<PlacementDocument>(result)) << text;
  return std::get<PlacementDocument>(std::move(result));
}

TEST(PlacementDocumentTest, MalformedLinesAreNamedByNumber) {
  struct Case {
    const char* text;
    int line;
  };
  const std::vector<Case> cases = {
      {"[a]\nkind=RemindersWidget\ngarbage\n", 3},
      {"# placements\nkind=RemindersWidget\n[a]\n", 2},  // a key before any group
      {"[a\nkind=x\n", 1},
      {"[]\n", 1},
      {"[a]\n=value\n", 2},
      {"[a]\nx=1\n\n\n[b]]\n", 5},
      {"[a]\nkind=x\n[rem\xff"
       "ders]\n",
       3},                                     // not UTF-8
      {"[a]\nmonitor=HDMI\xed\xa0\x80\n", 2},  // a surrogate
  };
  for (const Case& c : cases) {
    const auto result = PlacementDocument::parse(c.text);
    ASSERT_TRUE(std::holds_alternative<PlacementSyntaxError>(result)) << c.text;
    EXPECT_EQ(std::get<PlacementSyntaxError>(result).line, c.line) << c.text;
  }
}

TEST(PlacementDocumentTest, ReadsValuesAsTheHostDoes) {
  // Spaces around the key and the = are dropped, \s stands for a leading space that would
  // otherwise be trimmed, and comment lines are not groups.
  const PlacementDocument document =
      parsed("# mine\n[reminders]\n  kind = RemindersWidget\nmonitor=\\sDell U2720Q\nx=1\nx=2\n[b]\nkind=k\n");
  EXPECT_EQ(document.groups(), (std::vector<std::string>{"reminders", "b"}));
  EXPECT_EQ(document.value("reminders", "kind"), "RemindersWidget");
  EXPECT_EQ(document.value("reminders", "monitor"), " Dell U2720Q");
  EXPECT_EQ(document.value("reminders", "x"), "2");  // the last one counts
  EXPECT_EQ(document.value("b", "x"), std::nullopt);
  // All at once, as value() reads them one by one.
  const auto groups = document.groupsWithValues();
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].name, "reminders");
  EXPECT_EQ(groups[0].line, 2);
  EXPECT_EQ(groups[0].values, (std::map<std::string, std::string, std::less<>>{
                                  {"kind", "RemindersWidget"}, {"monitor", " Dell U2720Q"}, {"x", "2"}}));
  EXPECT_EQ(groups[1].values.at("kind"), "k");
}

TEST(PlacementDocumentTest, EditsChangeOnlyWhatTheyName) {
  PlacementDocument document = parsed(
      "# Arranged by hand\n[reminders]\nkind=RemindersWidget\nfamily=small\nnote=mine\n\n# the other one\n"
      "[suggestions]\nkind=SuggestionsWidget\n");
  // set replaces an existing key where it stands and appends a new key after the group's last key,
  // ahead of the blank line. removeGroup drops a header and its keys but keeps the comment above
  // it. A new group goes at the end after a blank line.
  document.set("reminders", "x", "10");
  document.set("reminders", "family", "large");
  document.erase("reminders", "note");
  document.removeGroup("suggestions");
  document.set("new", "kind", "RemindersWidget");
  EXPECT_EQ(document.text(),
            "# Arranged by hand\n[reminders]\nkind=RemindersWidget\nfamily=large\nx=10\n\n# the other one\n"
            "\n[new]\nkind=RemindersWidget\n");
  // What it writes reads back the same.
  const PlacementDocument again = parsed(document.text());
  EXPECT_EQ(again.text(), document.text());
  EXPECT_EQ(again.value("reminders", "family"), "large");
}

}  // namespace
}  // namespace olvero
