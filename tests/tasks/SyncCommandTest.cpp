/*
 * Runs the tool's commands through ToolTest with the environment set in setup_: configuration and
 * runtime folders and HOME inside the test folder, and a session bus address naming a path where
 * nothing listens. The tests cover sync --once writing the widget_reminders_data entry, sources
 * list reporting each source's state, and open running the configured reminders command. Exit
 * status 0 means success, 1 a failed source, a bad sources file or a refused link, and 2 an
 * argument the tool cannot use.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/ToolTest.h"

namespace olvero {
namespace {

// `sync --once` and `sources list` run as a user runs them, with a configuration folder and a
// session bus of their own (none: no Evolution Data Server answers).
class SyncCommandTest : public testing::ToolTest {
 protected:
  SyncCommandTest() {
    std::filesystem::create_directories(folder() / "config/olvero-widgets");
    std::filesystem::create_directories(folder() / "calendars/work");
    // HOME is the test folder, so the '~/calendars/work' path that writeExample writes resolves
    // inside it.
    setup_ = "export XDG_CONFIG_HOME=" + path("config") + " XDG_RUNTIME_DIR=" + path("config") +
             " DBUS_SESSION_BUS_ADDRESS=unix:path=" + path("no-bus") + " HOME=" + folder().string();
  }

  void write(const std::string& name, const std::string& text) const { std::ofstream(folder() / name) << text; }

  void writeSources(const std::string& text) const { write("config/olvero-widgets/sources.ini", text); }

  void writeExample() const {
    writeSources("[Work]\ntype=ics\npath=~/calendars/work\n\n[Home]\ntype=todotxt\npath=" + path("todo.txt") + "\n");
    write("calendars/work/a.ics",
          "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VTODO\r\nUID:report\r\nSUMMARY:Report\r\n"
          "DUE;TZID=America/New_York:20261216T233000\r\nEND:VTODO\r\nEND:VCALENDAR\r\n");
    write("todo.txt", "(A) Call mum due:2026-12-17T09:30\nBuy bread due:2026-12-15\nx Done due:2026-12-17\n");
  }

  std::string stored() const { return run("store get widget_reminders_data").out; }
};

// 08:00 UTC is 09:00 in Berlin in December, so the user's day is the 17th: Buy bread, due the
// 15th, is overdue and shows its date, while Report and Call mum show times.
constexpr const char* kMorningInBerlin = " --now 2026-12-17T08:00:00Z --time-zone Europe/Berlin";

TEST_F(SyncCommandTest, WritesTheDaysTasksInTheUsersLanguage) {
  writeExample();
  const auto first = run(std::string("sync --once --locale de_DE") + kMorningInBerlin);
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.err, "");
  // 23:30 in New York on the 16th is 05:30 on the 17th in Berlin.
  EXPECT_EQ(
      stored(),
      R"({"reminders":[{"id":"Home:faa2d1df623b42b8","title":"Buy bread","reminderTime":"15. Dez.","isCompleted":false},)"
      R"({"id":"Work:report","title":"Report","reminderTime":"05:30","isCompleted":false},)"
      R"({"id":"Home:83c1b753e97a8e1f","title":"Call mum","reminderTime":"09:30","isCompleted":false}],)"
      R"("total":3,"date":"2026-12-17"})");

  // The same content is not written again.
  const auto written = std::filesystem::last_write_time(store_);
  EXPECT_EQ(run(std::string("sync --once --locale de_DE") + kMorningInBerlin).status, 0);
  EXPECT_EQ(std::filesystem::last_write_time(store_), written);

  // A different locale changes the text, so the store is rewritten, now with a 12-hour time.
  EXPECT_EQ(run(std::string("sync --once --locale en_US") + kMorningInBerlin).status, 0);
  EXPECT_NE(stored().find(R"("reminderTime":"9:30)"
                          "\u202F"
                          R"(AM")"),
            std::string::npos)
      << stored();
}

TEST_F(SyncCommandTest, ABrokenSourceIsReportedAndTheOthersWritten) {
  writeExample();
  write("calendars/work/b.ics", "BEGIN:VCALENDAR\r\nBEGIN:VTODO\r\n");
  std::filesystem::remove(folder() / "todo.txt");
  const auto result = run(std::string("sync --once") + kMorningInBerlin);
  // Status 1, with each failure on stderr after the tool and source names, yet the store still
  // gets the tasks of what read well, here Work's a.ics.
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "olvero-widgets: Work: " + path("calendars/work/b.ics") +
                            ": not a whole iCalendar file (no END:VCALENDAR at its end)\n"
                            "olvero-widgets: Home: " +
                            path("todo.txt") +
                            ": No such file or directory\n"
                            "olvero-widgets: 2 sources failed: the document holds the others' tasks\n");
  EXPECT_NE(stored().find(R"("id":"Work:report")"), std::string::npos);

  // sources list exits 0 even with broken sources, giving each state 'error' and the count of
  // tasks it did read: 1 for Work from a.ics, 0 for Home.
  const auto listed = run(std::string("sources list --json") + kMorningInBerlin);
  EXPECT_EQ(listed.status, 0) << listed.err;
  const std::string expected = R"json({
  "sources": [
    {
      "name": "Work",
      "type": "ics",
      "state": "error",
      "error": ")json" + path("calendars/work/b.ics") +
                               R"json(: not a whole iCalendar file (no END:VCALENDAR at its end)",
      "tasks": 1
    },
    {
      "name": "Home",
      "type": "todotxt",
      "state": "error",
      "error": ")json" + path("todo.txt") +
                               R"json(: No such file or directory",
      "tasks": 0
    }
  ]
}
)json";
  EXPECT_EQ(listed.out, expected);
}

TEST_F(SyncCommandTest, FilesThatAreNotUtf8AreShownRepaired) {
  // A todo.txt saved in Latin-1, and a half-written .ics whose name is not UTF-8: the title and
  // the error each show U+FFFD where the bytes were.
  writeSources("[Work]\ntype=ics\npath=~/calendars/work\n\n[Home]\ntype=todotxt\npath=" + path("todo.txt") + "\n");
  write("todo.txt", "Caf\xE9 due:2026-12-17\n");
  write("calendars/work/b\xFF.ics", "BEGIN:VCALENDAR\r\nBEGIN:VTODO\r\n");
  const auto synced = run(std::string("sync --once") + kMorningInBerlin);
  EXPECT_EQ(synced.status, 1) << synced.err;
  EXPECT_NE(stored().find("\"title\":\"Caf\uFFFD\""), std::string::npos) << stored();
  const auto listed = run(std::string("sources list --json") + kMorningInBerlin);
  EXPECT_EQ(listed.status, 0) << listed.err;
  EXPECT_NE(listed.out.find("calendars/work/b\uFFFD.ics: not a whole iCalendar file"), std::string::npos) << listed.out;
}

// A sources file that fails to parse stops the sync before anything is written, so the store keeps
// the earlier document, and sources list fails too.
TEST_F(SyncCommandTest, ABadSourcesFileChangesNothing) {
  writeExample();
  ASSERT_EQ(run(std::string("sync --once") + kMorningInBerlin).status, 0);
  const std::string before = stored();
  writeSources("[Work]\ntype=caldav\n");
  const auto result = run(std::string("sync --once") + kMorningInBerlin);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "olvero-widgets: " + path("config/olvero-widgets/sources.ini") +
                            ": [Work] type: 'caldav' is not eds, ics or todotxt\n");
  EXPECT_EQ(stored(), before);
  EXPECT_EQ(run("sources list").status, 1);
}

// With no sources.ini the sync still succeeds and writes an empty document for the day, with a
// hint on stderr.
TEST_F(SyncCommandTest, WithoutSourcesItSaysHowToAddOne) {
  const auto result = run(std::string("sync --once") + kMorningInBerlin);
  EXPECT_EQ(result.status, 0);
  EXPECT_NE(result.err.find("no task source: add one to " + path("config/olvero-widgets/sources.ini")),
            std::string::npos)
      << result.err;
  EXPECT_EQ(stored(), R"({"reminders":[],"total":0,"date":"2026-12-17"})");
}

// The command is split into words with shell-style quoting but run directly: the quoted ';touch …'
// reaches the script as one argument, and no file is created.
TEST_F(SyncCommandTest, TheRemindersLinkRunsTheConfiguredCommandWithoutAShell) {
  // Writing args.tmp and then renaming it makes args appear whole, so the poll never reads it
  // half-written.
  write("app.sh", "#!/bin/sh\nprintf '%s\\n' \"$@\" > " + path("args.tmp") + " && mv " + path("args.tmp") + " " +
                      path("args") + "\n");
  std::filesystem::permissions(folder() / "app.sh", std::filesystem::perms::owner_all);
  writeSources("[open]\nreminders=" + path("app.sh") + " 'two words' ';touch " + path("ran-a-shell") + "'\n");
  const auto opened = run("open olvero://widget/reminders");
  EXPECT_EQ(opened.status, 0) << opened.err;
  // The command runs on after the tool has exited: wait for what it writes.
  for (int i = 0; i < 500 && !std::filesystem::exists(folder() / "args"); ++i) {
    run("store get widget_reminders_data");
  }
  std::ifstream in(folder() / "args");
  const std::string args((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(args, "two words\n;touch " + path("ran-a-shell") + "\n");
  EXPECT_FALSE(std::filesystem::exists(folder() / "ran-a-shell"));
}

// Only the reminders link runs anything: the suggestions link has its own refusal, and a longer
// name or a plain path is refused as unknown even though a command is set.
TEST_F(SyncCommandTest, OtherLinksAreRefusedAndNeverRun) {
  writeSources("[open]\nreminders=" + path("app.sh") + "\n");
  struct Case {
    std::string url;
    std::string error;
  };
  const std::string unknown = ": not a link of the widgets (only olvero://widget/reminders opens an application)\n";
  const Case cases[] = {
      {"olvero://widget/suggestions",
       "olvero-widgets: olvero://widget/suggestions: the suggestions link opens the companion application, which "
       "this system does not have\n"},
      {"olvero://widget/reminders-and-more", "olvero-widgets: olvero://widget/reminders-and-more" + unknown},
      {path("app.sh"), "olvero-widgets: " + path("app.sh") + unknown},
  };
  for (const Case& c : cases) {
    const auto result = run("open " + testing::ToolProcess::quoted(c.url));
    EXPECT_EQ(result.status, 1) << c.url;
    EXPECT_EQ(result.err, c.error);
  }
}

TEST_F(SyncCommandTest, WithoutACommandOrACalendarApplicationItSaysWhatToSet) {
  // No desktop entries and no default applications: nothing opens text/calendar.
  setup_ += " XDG_DATA_DIRS=" + path("nowhere") + " XDG_DATA_HOME=" + path("nowhere");
  const auto result = run("open olvero://widget/reminders");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "olvero-widgets: olvero://widget/reminders: no application opens text/calendar: set [open] "
            "reminders=COMMAND in " +
                path("config/olvero-widgets/sources.ini") + "\n");
}

// Status 2 marks arguments the tool cannot use: an unknown zone, and a --now that is not an
// instant.
TEST_F(SyncCommandTest, RefusesABadClockOrZone) {
  EXPECT_EQ(run("sync --once --time-zone Mars/Base").status, 2);
  EXPECT_EQ(run("sources list --now yesterday").status, 2);
}

}  // namespace
}  // namespace olvero
