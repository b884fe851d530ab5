/*
 * Tests readIcsCalendar, which turns the text of one iCalendar file into tasks for a user's zone
 * and an instant. Single tasks check how each DUE form maps to a due variant (date-only, instant,
 * floating, zoned) and which STATUS, PERCENT-COMPLETE or COMPLETED values close a task. A
 * recurring task gives at most the one instance that falls on the 17th, after RRULE, RDATE, EXDATE
 * and RECURRENCE-ID overrides. Text that is cut short or not a calendar, and a recurrence that
 * runs too long, give an error string and no tasks.
 */
#include <gtest/gtest.h>

#include "tasks/IcsCalendar.h"

namespace olvero {

// Read by the test framework when a comparison fails.
void PrintTo(const Task& task, std::ostream* out) {
  *out << "{uid " << task.uid << ", instance " << task.instance << ", summary '" << task.summary << "', due "
       << (task.due ? static_cast<int>(task.due->index()) : -1) << ", priority " << task.priority.value_or(0)
       << ", open " << task.isOpen << "}";
}

namespace {

using namespace std::chrono;

// A calendar of `body` (VTODOs and VTIMEZONEs), in the line form files have.
std::string calendar(const std::string& body) {
  // The body sits between the header and END:VCALENDAR, which must close the text for it to count
  // as a whole file.
  std::string text = "BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//test//EN\n" + body + "END:VCALENDAR\n";
  std::string crlf;
  // Bodies are written with \n for readability; each \n becomes the \r\n line end of iCalendar
  // files.
  for (const char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return crlf;
}

std::string todo(const std::string& uid, const std::string& lines) {
  return "BEGIN:VTODO\nUID:" + uid + "\nDTSTAMP:20261201T000000Z\n" + lines + "END:VTODO\n";
}

// 11:00 UTC is noon in Paris, so the recurring cases look for the instance of the 17th.
const Date kNoonInParis{sys_days{2026y / 12 / 17} + 11h};

SourceRead read(const std::string& body) {
  return readIcsCalendar(calendar(body), *UserZone::named("Europe/Paris"), kNoonInParis);
}

constexpr auto kToday = local_days{2026y / 12 / 17};

TEST(IcsCalendar, ReadsSingleTasks) {
  struct Case {
    const char* name;
    std::string lines;
    Task expected;
  };
  // A timezone defined in the file with a fixed offset of -05:00: 08:00 in it is 13:00 UTC, as the
  // 'zone of the file' case expects, while a TZID with no such block stays a ZonedDue with its
  // name.
  const std::string office =
      "BEGIN:VTIMEZONE\nTZID:Office Time\nBEGIN:STANDARD\nDTSTART:19700101T000000\nTZOFFSETFROM:-0500\n"
      "TZOFFSETTO:-0500\nEND:STANDARD\nEND:VTIMEZONE\n";
  const Case cases[] = {
      {"date-only, priority, summary (libical trims it)",
       "SUMMARY:  Buy milk \nPRIORITY:3\nDUE;VALUE=DATE:20261217\n",
       {.uid = "t", .summary = "Buy milk", .due = DateOnlyDue{2026y / 12 / 17}, .priority = 3}},
      {"utc",
       "SUMMARY:a\nDUE:20261217T080000Z\n",
       {.uid = "t", .summary = "a", .due = InstantDue{sys_days{2026y / 12 / 17} + 8h}}},
      {"floating", "SUMMARY:a\nDUE:20261217T080000\n", {.uid = "t", .summary = "a", .due = FloatingDue{kToday + 8h}}},
      {"zone name without VTIMEZONE",
       "SUMMARY:a\nDUE;TZID=America/New_York:20261217T080000\n",
       {.uid = "t", .summary = "a", .due = ZonedDue{kToday + 8h, "America/New_York"}}},
      {"zone of the file",
       "SUMMARY:a\nDUE;TZID=Office Time:20261217T080000\n",
       {.uid = "t", .summary = "a", .due = InstantDue{sys_days{2026y / 12 / 17} + 13h}}},
      {"no due date, priority 0 is none", "SUMMARY:a\nPRIORITY:0\n", {.uid = "t", .summary = "a"}},
      {"completed", "SUMMARY:a\nSTATUS:COMPLETED\n", {.uid = "t", .summary = "a", .isOpen = false}},
      {"cancelled", "SUMMARY:a\nSTATUS:CANCELLED\n", {.uid = "t", .summary = "a", .isOpen = false}},
      {"done by percent", "SUMMARY:a\nPERCENT-COMPLETE:100\n", {.uid = "t", .summary = "a", .isOpen = false}},
      {"half done is open", "SUMMARY:a\nPERCENT-COMPLETE:50\nSTATUS:IN-PROCESS\n", {.uid = "t", .summary = "a"}},
      {"completion date", "SUMMARY:a\nCOMPLETED:20261216T100000Z\n", {.uid = "t", .summary = "a", .isOpen = false}},
  };
  for (const Case& c : cases) {
    // Each case also carries the unused zone block and a VEVENT, which must add neither tasks nor
    // errors.
    const SourceRead result = read(office + todo("t", c.lines) + "BEGIN:VEVENT\nUID:e\nEND:VEVENT\n");
    EXPECT_TRUE(result.errors.empty()) << c.name << ": " << (result.errors.empty() ? "" : result.errors[0]);
    ASSERT_EQ(result.tasks.size(), 1u) << c.name;
    EXPECT_EQ(result.tasks[0], c.expected) << c.name;
  }
}

// In the report case the instance starting on the 15th at 09:00 UTC keeps the series' two-day gap
// to DUE, so it is due on the 17th and is the one returned. With no DUE, as in the minutely case,
// the instance's start serves as its due.
TEST(IcsCalendar, GivesARecurringTasksInstanceOfToday) {
  struct Case {
    const char* name;
    std::string body;
    std::optional<Task> expected;
  };
  const Task daily{.uid = "r", .instance = "20261217", .summary = "Daily", .due = DateOnlyDue{2026y / 12 / 17}};
  // Daily from the 1st reaches the 17th, but COUNT=3 stops on the 3rd, and weekly from the 1st
  // gives the 1st, 8th, 15th and 22nd.
  const std::string dailySeries = "SUMMARY:Daily\nDTSTART;VALUE=DATE:20261201\nDUE;VALUE=DATE:20261201\n";
  // An override with today's RECURRENCE-ID replaces today's instance: moved to the 18th it leaves
  // today empty, completed it is dropped, renamed it keeps the instance id with its new summary.
  const Case cases[] = {
      {"daily", todo("r", dailySeries + "RRULE:FREQ=DAILY\n"), daily},
      {"weekly on another weekday", todo("r", "SUMMARY:Weekly\nDTSTART;VALUE=DATE:20261201\nRRULE:FREQ=WEEKLY\n"),
       std::nullopt},
      {"ended before today", todo("r", dailySeries + "RRULE:FREQ=DAILY;COUNT=3\n"), std::nullopt},
      {"today excluded", todo("r", dailySeries + "RRULE:FREQ=DAILY\nEXDATE;VALUE=DATE:20261217\n"), std::nullopt},
      {"an extra date today", todo("r", dailySeries + "RRULE:FREQ=MONTHLY\nRDATE;VALUE=DATE:20261217\n"), daily},
      {"today's instance moved to tomorrow",
       todo("r", dailySeries + "RRULE:FREQ=DAILY\n") +
           todo("r", "RECURRENCE-ID;VALUE=DATE:20261217\nSUMMARY:Moved\nDUE;VALUE=DATE:20261218\n"),
       std::nullopt},
      {"today's instance done",
       todo("r", dailySeries + "RRULE:FREQ=DAILY\n") +
           todo("r", "RECURRENCE-ID;VALUE=DATE:20261217\nSUMMARY:Daily\nDUE;VALUE=DATE:20261217\nSTATUS:COMPLETED\n"),
       std::nullopt},
      {"today's instance renamed",
       todo("r", dailySeries + "RRULE:FREQ=DAILY\n") +
           todo("r", "RECURRENCE-ID;VALUE=DATE:20261217\nSUMMARY:Renamed\nDUE;VALUE=DATE:20261217\n"),
       Task{.uid = "r", .instance = "20261217", .summary = "Renamed", .due = DateOnlyDue{2026y / 12 / 17}}},
      {"due two days after each start",
       todo("r", "SUMMARY:Report\nDTSTART:20261201T090000Z\nDUE:20261203T090000Z\nRRULE:FREQ=WEEKLY\n"),
       Task{.uid = "r",
            .instance = "20261215T090000Z",
            .summary = "Report",
            .due = InstantDue{sys_days{2026y / 12 / 17} + 9h}}},
      {"every minute since 1970 gives today's first minute",
       todo("r", "SUMMARY:Often\nDTSTART:19700101T000000\nRRULE:FREQ=MINUTELY\n"),
       Task{.uid = "r", .instance = "20261217T000000", .summary = "Often", .due = FloatingDue{kToday}}},
      {"a series marked done gives nothing", todo("r", dailySeries + "RRULE:FREQ=DAILY\nSTATUS:COMPLETED\n"),
       std::nullopt},
  };
  for (const Case& c : cases) {
    const SourceRead result = read(c.body);
    EXPECT_TRUE(result.errors.empty()) << c.name << ": " << (result.errors.empty() ? "" : result.errors[0]);
    if (c.expected) {
      ASSERT_EQ(result.tasks.size(), 1u) << c.name;
      EXPECT_EQ(result.tasks[0], *c.expected) << c.name;
    } else {
      EXPECT_TRUE(result.tasks.empty()) << c.name;
    }
  }
}

// The empty text gets the 'not whole' message rather than 'no VCALENDAR', so the end of the text
// is checked before its structure.
TEST(IcsCalendar, RefusesWhatIsNotAWholeCalendar) {
  const UserZone paris = *UserZone::named("Europe/Paris");
  const std::string whole = calendar(todo("t", "SUMMARY:a\n"));
  struct Case {
    std::string text;
    const char* error;
  };
  const Case cases[] = {
      {whole.substr(0, whole.size() / 2), "not a whole iCalendar file (no END:VCALENDAR at its end)"},
      {"", "not a whole iCalendar file (no END:VCALENDAR at its end)"},
      {"BEGIN:VTODO\r\nUID:x\r\nEND:VTODO\r\nEND:VCALENDAR\r\n", "not an iCalendar file (no VCALENDAR)"},
  };
  for (const Case& c : cases) {
    const SourceRead result = readIcsCalendar(c.text, paris, kNoonInParis);
    EXPECT_TRUE(result.tasks.empty());
    EXPECT_EQ(result.errors, std::vector<std::string>{c.error});
  }
}

TEST(IcsCalendar, CutsARecurrenceThatWouldRunOnAndOn) {
  // COUNT keeps the iterator from jumping ahead: it would step a second at a time from 1970.
  const SourceRead result =
      read(todo("r", "SUMMARY:Often\nDTSTART:19700101T000000Z\nRRULE:FREQ=SECONDLY;COUNT=2000000000\n"));
  EXPECT_TRUE(result.tasks.empty());
  // The error names the task by uid, and no part of the cut recurrence is returned.
  EXPECT_EQ(result.errors, std::vector<std::string>{"task r: the recurrence was cut after 100000 steps"});
}

}  // namespace
}  // namespace olvero
