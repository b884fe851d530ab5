// What the tool says: arguments echoed safely, help that reads as the options are used, dates
// and zones refused as usage errors, and counts in words.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/FileBytes.h"
#include "support/ToolProcess.h"

namespace olvero {
namespace {

using testing::readFile;
using testing::ToolProcess;
using testing::ToolRun;
using testing::writeFile;

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;

// Shared by every timeline and view case: the kind and family those commands need.
const std::string kRequest = "--kind RemindersWidget --family small";

// Whether `text` holds a control character other than the line's end: C0, DEL, or C1 in UTF-8.
bool holdsControls(const std::string& text) {
  // Stopping one byte short skips the final newline and keeps text[i + 1] in range. Any newline
  // earlier in the text still counts as a control.
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const auto next = static_cast<unsigned char>(text[i + 1]);
    // UTF-8 encodes the C1 controls U+0080 to U+009F as 0xC2 followed by 0x80 to 0x9F.
    if (c < 0x20 || c == 0x7F || (c == 0xC2 && next >= 0x80 && next <= 0x9F)) return true;
  }
  return false;
}

TEST(MessagesTest, ArgumentsEchoedInMessagesHaveTheirControlCharactersEscaped) {
  ToolProcess tool;
  ASSERT_EQ(tool.run("store put greeting --string hello").status, 0);
  // quoted protects each argument from the shell, so the raw bytes reach the tool as they are.
  const auto q = ToolProcess::quoted;
  const struct {
    std::string arguments;
    int status;
    std::string echoed;
  } cases[] = {
      {"timeline " + kRequest + " --time-zone " + q("X\x1b[31m"), 2, "'X\\x1B[31m'"},
      {"timeline --family small --kind " + q("Bad\nKind"), 2, "Bad\\nKind"},
      {"timeline --kind RemindersWidget --family " + q("\xc2\x9b"
                                                       "31m"),
       2, "'\\u009B31m'"},
      {"timeline " + kRequest + " --now " + q("2026\r"), 2, "'2026\\r'"},
      {"write reminders " + q("/nowhere/\x1b]0;title\x07"), 1, "/nowhere/\\x1B]0;title\\x07: No such file"},
      {"store get " + q("key\x1b[2J\xff"), 1, "'key\\x1B[2J\\xFF'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const ToolRun run = tool.run(c.arguments);
    EXPECT_EQ(run.status, c.status);
    EXPECT_THAT(run.err, HasSubstr(c.echoed));
    // Escaping has to remove every raw control, and the one-line check in holdsControls also fails
    // on embedded newlines.
    EXPECT_FALSE(holdsControls(run.err)) << run.err;
    EXPECT_THAT(run.err, EndsWith("\n"));
  }
}

// Cases cover offsets past 23:59, including a minute value of 60, a leap second anywhere but
// 23:59:60 UTC, and years outside 0001 to 9998. A path given as a zone is just an unknown zone.
TEST(MessagesTest, DatesAndZonesOutsideWhatTheHostTakesAreUsageErrors) {
  ToolProcess tool;
  const struct {
    std::string option;
    std::string message;
  } cases[] = {
      {"--now 2026-01-01T00:00:00+25:00", "its offset is beyond ±23:59"},
      {"--now 2026-01-01T00:00:00+05:60", "its offset is beyond ±23:59"},
      {"--now 2026-03-29T12:30:60Z", "a leap second (:60) comes only at 23:59:60 UTC"},
      {"--now 9999-12-31T23:59:59Z", "is outside the years 0001 to 9998 (UTC) that the host takes"},
      {"--now 0000-06-01T00:00:00Z", "is outside the years 0001 to 9998 (UTC) that the host takes"},
      {"--time-zone ''", "--time-zone: an empty name names no time zone"},
      {"--time-zone Mars/Olympus", "--time-zone: unknown time zone 'Mars/Olympus'"},
      {"--time-zone ../../etc/passwd", "unknown time zone"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    const ToolRun run = tool.run("timeline " + kRequest + " " + c.option);
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.err, HasSubstr(c.message));
    EXPECT_EQ(run.out, "");
  }
  // The last second the host takes still gives a reload date it can write.
  const ToolRun latest = tool.run("timeline " + kRequest + " --now 9998-12-31T23:59:59Z --time-zone UTC");
  EXPECT_EQ(latest.status, 0) << latest.err;
  EXPECT_THAT(latest.out, HasSubstr(R"("after": "9999-01-01T00:00:00Z")"));
  // A leap second at 23:59:60 UTC is accepted, and the entry date moves on to the next second, the
  // start of the following year.
  const ToolRun leap = tool.run("timeline " + kRequest + " --now 2016-12-31T23:59:60Z");
  EXPECT_EQ(leap.status, 0) << leap.err;
  EXPECT_THAT(leap.out, HasSubstr(R"("date": "2017-01-01T00:00:00Z")"));
  EXPECT_THAT(tool.run("timeline --help").out, HasSubstr("years 0001 to 9998"));
}

TEST(MessagesTest, HelpAndVersionReadAsTheOptionsAreUsed) {
  ToolProcess tool;
  const ToolRun version = tool.run("--version");
  EXPECT_EQ(version.status, 0);
  // The version is exactly three dot-separated numbers followed by a newline.
  EXPECT_THAT(version.out, ::testing::MatchesRegex("olvero-widgets [0-9]+\\.[0-9]+\\.[0-9]+\n"));

  const std::string view = tool.run("view --help").out;
  EXPECT_THAT(view, HasSubstr("--scheme light|dark"));
  // Help lists the scheme names alone, and --scheme 1 shows that numbers are refused.
  EXPECT_THAT(view, Not(HasSubstr("->")));
  const ToolRun numbered = tool.run("view " + kRequest + " --scheme 1");
  EXPECT_EQ(numbered.status, 2);
  EXPECT_THAT(numbered.err, HasSubstr("--scheme: unknown scheme '1': light or dark"));
  EXPECT_EQ(tool.run("view " + kRequest + " --scheme dark").status, 0);

  const std::string put = tool.run("store put --help").out;
  EXPECT_THAT(put, Not(HasSubstr("One of")));
  // put's help states the same 16 MiB limit that the input limit tests enforce.
  EXPECT_THAT(put, HasSubstr("at most 16 MiB"));

  const std::string write = tool.run("write --help").out;
  EXPECT_THAT(write, HasSubstr("re-encoded by the writing rules"));
  EXPECT_THAT(write, HasSubstr("unknown keys and explicit nulls dropped"));

  // An empty --store is caught before any command runs, even list.
  const ToolRun empty = tool.run("--store '' list");
  EXPECT_EQ(empty.status, 2);
  EXPECT_EQ(empty.err, "olvero-widgets: --store: an empty path names no file\n");

  // The default store path shown in help is built from XDG_DATA_HOME.
  const ToolRun help =
      tool.run("--help", {.setup = "export XDG_DATA_HOME=/srv/olvero-data", .input = "", .output = ""});
  EXPECT_THAT(help.out, HasSubstr("(default: /srv/olvero-data/group.app.olvero.shared/defaults.sqlite"));
}

TEST(MessagesTest, OneOfAThingIsCountedInTheSingular) {
  ToolProcess tool;
  // The setup writes the document with printf, and the tool then reads that same file on standard
  // input.
  const ToolRun reminders =
      tool.run("check reminders -",
               {.setup = "printf '%s' '{\"reminders\": [{\"id\": \"1\", \"title\": \"t\", \"isCompleted\": false}], "
                         "\"total\": 1, \"date\": \"\"}' >" +
                         tool.path("run/one.json"),
                .input = tool.path("run/one.json"),
                .output = ""});
  EXPECT_THAT(reminders.out, HasSubstr(": 1 reminder, 1 open"));
  writeFile(tool.folder() / "run" / "two.json", R"({"suggestions": [{"id": "1", "status": "active"},
      {"id": "2", "status": "done"}], "total": 1})");
  // Two suggestions are counted while the document's total says 1, so the count comes from the
  // list; only the entry with status "active" counts as active.
  EXPECT_THAT(tool.run("check suggestions " + tool.path("run/two.json")).out, HasSubstr(": 2 suggestions, 1 active"));
}

}  // namespace
}  // namespace olvero
