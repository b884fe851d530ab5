/*
 * Tests parseSourcesFile, which turns the sources.ini text into a SourcesConfig or returns a
 * single error string. Paths are resolved against the configuration folder, or against the home
 * folder for '~/', and normalised. The helper fixes both folders, so results can be compared
 * exactly.
 */
#include <gtest/gtest.h>

#include "tasks/SourcesFile.h"

namespace olvero {
namespace {

std::variant<SourcesConfig, std::string> parse(std::string_view text) {
  return parseSourcesFile(text, "/config/olvero-widgets", std::filesystem::path("/home/me"));
}

TEST(SourcesFile, ReadsEachKindOfSource) {
  const auto config = parse(
      "# my task lists\n"
      "[Work]\ntype=ics\npath=~/.calendars/work\nundated=yes\n\n"
      "[Home]\ntype=todotxt\npath=todo/../todo.txt\n"
      "[Evolution]\ntype=eds\nlists=Personal; Work ;;\n"
      "[open]\nreminders=gnome-todo --new\n");
  const SourcesConfig expected{
      .sources = {{.name = "Work", .type = SourceType::ics, .path = "/home/me/.calendars/work", .includeUndated = true},
                  {.name = "Home", .type = SourceType::todotxt, .path = "/config/olvero-widgets/todo.txt"},
                  {.name = "Evolution", .type = SourceType::eds, .lists = {"Personal", "Work"}}},
      .openReminders = "gnome-todo --new"};
  ASSERT_TRUE(std::holds_alternative<SourcesConfig>(config)) << std::get<std::string>(config);
  EXPECT_EQ(std::get<SourcesConfig>(config), expected);
}

TEST(SourcesFile, NamesWhatIsWrong) {
  struct Case {
    const char* text;
    const char* error;
  };
  // An empty path counts as missing, just like an absent one, and each error names the section and
  // key.
  const Case cases[] = {
      {"[a]\npath=/x\n", "[a] type: missing (eds, ics or todotxt)"},
      {"[a]\ntype=caldav\n", "[a] type: 'caldav' is not eds, ics or todotxt"},
      {"[a]\ntype=ics\n", "[a] path: missing: the ics source reads a file or folder"},
      {"[a]\ntype=todotxt\npath=\n", "[a] path: missing: the todotxt source reads a file or folder"},
      {"[a]\ntype=eds\nundated=sometimes\n", "[a] undated: 'sometimes' is not yes or no"},
      {"[a:b]\ntype=eds\n", "[a:b]: a source's name cannot hold ':', which ends it in the ids of its tasks"},
  };
  for (const Case& c : cases) {
    const auto config = parse(c.text);
    ASSERT_TRUE(std::holds_alternative<std::string>(config)) << c.text;
    EXPECT_EQ(std::get<std::string>(config), c.error) << c.text;
  }
  // The grammar's own words are desktop.ini's; the line is this file's.
  const auto syntax = parse("[a]\ntype=eds\nnot a key\n");
  ASSERT_TRUE(std::holds_alternative<std::string>(syntax));
  EXPECT_TRUE(std::get<std::string>(syntax).starts_with("line 3: ")) << std::get<std::string>(syntax);
  // With no home folder '~/' is an error, not a path.
  const auto noHome = parseSourcesFile("[a]\ntype=ics\npath=~/x\n", "/config", std::nullopt);
  EXPECT_EQ(std::get<std::string>(noHome), "[a] path: '~/' names no folder: HOME is not set");
}

}  // namespace
}  // namespace olvero
