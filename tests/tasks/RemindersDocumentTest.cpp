/*
 * Tests remindersDocument, which merges the tasks of several sources into the widget payload for
 * the user's local day. It keeps open tasks due that day or earlier, plus undated ones where a
 * source asks, orders them, and gives each an id of source:uid or source:uid+instance.
 * plainFormats renders times as HH:MM and dates as MM/DD, so a case shows whether a time or a date
 * was chosen, and shown reduces the payload to id and reminderTime pairs.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "payloads/WidgetRemindersPayloadJson.h"
#include "tasks/RemindersDocument.h"

namespace olvero {
namespace {

using namespace std::chrono;

// Formats that show what they were given, so that a case says which time or date was chosen.
ReminderFormats plainFormats() {
  return {
      .shortTime =
          [](hh_mm_ss<seconds> time) {
            // Eight bytes hold two-digit hours, a colon, two-digit minutes and the terminator.
            char text[8];
            std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(time.hours().count()),
                          static_cast<int>(time.minutes().count()));
            return std::string(text);
          },
      .shortDate =
          [](year_month_day day) {
            char text[8];
            std::snprintf(text, sizeof text, "%02u/%02u", static_cast<unsigned>(day.month()),
                          static_cast<unsigned>(day.day()));
            return std::string(text);
          },
  };
}

Task task(const std::string& uid, std::optional<TaskDue> due, std::optional<int> priority = std::nullopt,
          const std::string& summary = "") {
  // An empty summary defaults to the uid, so most cases need only an id.
  return {.uid = uid, .summary = summary.empty() ? uid : summary, .due = std::move(due), .priority = priority};
}

Date at(sys_seconds instant) { return Date{instant}; }

// id, then reminderTime ("-" for none).
using Shown = std::vector<std::pair<std::string, std::string>>;

Shown shown(const WidgetRemindersPayload& document) {
  Shown out;
  // reminderTime is absent when a task has no time to show; '-' marks that in the expected lists.
  for (const auto& item : document.reminders) out.emplace_back(item.id, item.reminderTime.value_or("-"));
  return out;
}

// Each SourceTasks is given as name, whether undated tasks are wanted, then its tasks; zone is the
// user's zone and now the clock.
struct Case {
  const char* name;
  std::vector<SourceTasks> sources;
  const char* zone;
  Date now;
  Shown expected;
};

TEST(RemindersDocument, ChoosesAndOrdersTheDaysTasks) {
  // Local midnight starting the 17th, the base for floating due times on the user's day.
  const auto today = local_days{2026y / 12 / 17};
  const Date noonParis = at(sys_days{2026y / 12 / 17} + 11h);
  // Tasks are ordered by day, and within a day timed tasks by time before date-only ones. An
  // overdue task shows its date, today's timed task its time, and today's date-only task nothing.
  // Tomorrow's, done and (unless asked) undated tasks are left out. Ties go by priority, 1 before
  // 5 and none last, then title, then id.
  const Case cases[] = {
      {"today's timed, today's date-only, overdue, future, done",
       {{"s",
         false,
         {task("later", FloatingDue{today + 15h}), task("allday", DateOnlyDue{2026y / 12 / 17}),
          task("early", FloatingDue{today + 8h}), task("tomorrow", DateOnlyDue{2026y / 12 / 18}),
          task("old", FloatingDue{local_days{2026y / 12 / 15} + 9h}), task("undated", std::nullopt),
          Task{.uid = "done", .summary = "done", .due = DateOnlyDue{2026y / 12 / 17}, .isOpen = false}}}},
       "Europe/Paris",
       noonParis,
       {{"s:old", "12/15"}, {"s:early", "08:00"}, {"s:later", "15:00"}, {"s:allday", "-"}}},
      {"an overdue date-only task comes after that day's timed ones",
       {{"s",
         false,
         {task("d16", DateOnlyDue{2026y / 12 / 16}), task("t16", FloatingDue{local_days{2026y / 12 / 16} + 23h}),
          task("t15", FloatingDue{local_days{2026y / 12 / 15} + 1h})}}},
       "Europe/Paris",
       noonParis,
       {{"s:t15", "12/15"}, {"s:t16", "12/16"}, {"s:d16", "12/16"}}},
      {"ties by priority (none last), then title, then id",
       {{"s",
         false,
         {task("none", DateOnlyDue{2026y / 12 / 17}), task("p5", DateOnlyDue{2026y / 12 / 17}, 5),
          task("p1", DateOnlyDue{2026y / 12 / 17}, 1), task("b", DateOnlyDue{2026y / 12 / 17}, 5, "Same"),
          task("a", DateOnlyDue{2026y / 12 / 17}, 5, "Same")}}},
       "Europe/Paris",
       noonParis,
       {{"s:p1", "-"}, {"s:a", "-"}, {"s:b", "-"}, {"s:p5", "-"}, {"s:none", "-"}}},
      {"undated only where the source asks, after the dated ones",
       {{"with", true, {task("u", std::nullopt), task("d", DateOnlyDue{2026y / 12 / 17})}},
        {"without", false, {task("u", std::nullopt), task("d", DateOnlyDue{2026y / 12 / 17})}}},
       "Europe/Paris",
       noonParis,
       {{"with:d", "-"}, {"without:d", "-"}, {"with:u", "-"}}},
      {"ids carry the source, the uid and the instance; a repeated id is kept once",
       {{"work",
         false,
         {Task{.uid = "r", .instance = "20261217", .summary = "r", .due = DateOnlyDue{2026y / 12 / 17}},
          task("x", DateOnlyDue{2026y / 12 / 17}), task("x", DateOnlyDue{2026y / 12 / 16})}}},
       "Europe/Paris",
       noonParis,
       {{"work:r+20261217", "-"}, {"work:x", "-"}}},
      // 23:30 in New York is 05:30 the next day in Paris.
      {"a task due 23:30 in New York the day before is today in Paris",
       {{"s", false, {task("ny", ZonedDue{local_days{2026y / 12 / 16} + 23h + 30min, "America/New_York"})}}},
       "Europe/Paris",
       noonParis,
       {{"s:ny", "05:30"}}},
      {"a task due 23:30 in New York today is tomorrow in Paris",
       {{"s", false, {task("ny", ZonedDue{today + 23h + 30min, "America/New_York"})}}},
       "Europe/Paris",
       noonParis,
       {}},
      {"the same task is today in New York",
       {{"s", false, {task("ny", ZonedDue{today + 23h + 30min, "America/New_York"})}}},
       "America/New_York",
       noonParis,
       {{"s:ny", "23:30"}}},
      {"a UTC time is shown in the user's zone",
       {{"s", false, {task("utc", InstantDue{sys_days{2026y / 12 / 17} + 22h + 59min})}}},
       "Europe/Paris",
       noonParis,
       {{"s:utc", "23:59"}}},
      {"an unknown zone name reads as floating time",
       {{"s", false, {task("z", ZonedDue{today + 9h, "Custom/Office"})}}},
       "Asia/Tokyo",
       at(sys_days{2026y / 12 / 17} + 1h),
       {{"s:z", "09:00"}}},
      // 29 March 2026 has 23 hours in Paris: 23:30 local is 21:30 UTC.
      {"the day the clocks go forward ends at local midnight",
       {{"s",
         false,
         {task("late", InstantDue{sys_days{2026y / 3 / 29} + 21h + 30min}),
          task("next", InstantDue{sys_days{2026y / 3 / 29} + 22h + 30min})}}},
       "Europe/Paris",
       at(sys_days{2026y / 3 / 29} + 1h + 30min),
       {{"s:late", "23:30"}}},
      {"the day the clocks go back has 25 hours",
       {{"s",
         false,
         {task("late", InstantDue{sys_days{2026y / 10 / 25} + 22h + 30min}),
          task("next", InstantDue{sys_days{2026y / 10 / 25} + 23h + 30min})}}},
       "Europe/Paris",
       at(sys_days{2026y / 10 / 25} + 1h),
       {{"s:late", "23:30"}}},
  };
  // A repeated id keeps the first task met: the two x tasks share 'work:x', and the expected '-'
  // shows the one due on the 17th was kept, where the 16th's would show 12/16.
  for (const Case& c : cases) {
    // The clock-change cases show the day ends at local midnight: in spring 22:30 UTC is already
    // 00:30 on the 30th in Paris, in autumn 23:30 UTC is 00:30 on the 26th, so each 'next' task
    // falls on tomorrow.
    const WidgetRemindersPayload document =
        remindersDocument(c.sources, *UserZone::named(c.zone), c.now, plainFormats());
    EXPECT_EQ(shown(document), c.expected) << c.name;
    // total matches the number of listed reminders in every case.
    EXPECT_EQ(document.total, static_cast<std::int64_t>(c.expected.size())) << c.name;
  }
}

// The date is the user's local date, and the title loses its leading spaces and trailing ' \r\n'
// but keeps the inner newline.
TEST(RemindersDocument, WritesTheDayTitlesAndOpenItems) {
  const std::vector<SourceTasks> sources = {
      {"s", false, {task("a", DateOnlyDue{2026y / 12 / 31}, std::nullopt, "  Buy milk\nand bread \r\n")}}};
  // 23:30 UTC on the 30th is already the 31st in Paris.
  const WidgetRemindersPayload document = remindersDocument(
      sources, *UserZone::named("Europe/Paris"), at(sys_days{2026y / 12 / 30} + 23h + 30min), plainFormats());
  EXPECT_EQ(document.date, "2026-12-31");
  ASSERT_EQ(document.reminders.size(), 1u);
  const WidgetReminderItem expected{.id = "s:a", .title = "Buy milk\nand bread", .isCompleted = false};
  EXPECT_EQ(document.reminders[0], expected);
}

TEST(RemindersDocument, HoldsTextThatIsUtf8WhateverTheFilesHold) {
  // A todo.txt saved in Latin-1, and UIDs of bytes that are not UTF-8: two of them become one
  // id once repaired, which the first task keeps.
  const std::vector<SourceTasks> sources = {{"s",
                                             false,
                                             {task("x\xFF", DateOnlyDue{2026y / 12 / 17}, 2, "Caf\xE9 au lait"),
                                              task("x\xFE", DateOnlyDue{2026y / 12 / 17}, 1, "other")}}};
  // The repeat is dropped whatever its priority: 'other' has priority 1, which sorts first, and is
  // still the one lost.
  const WidgetRemindersPayload document =
      remindersDocument(sources, *UserZone::named("Europe/Paris"), at(sys_days{2026y / 12 / 17} + 11h), plainFormats());
  ASSERT_EQ(document.reminders.size(), 1u);
  const WidgetReminderItem expected{.id = "s:x\uFFFD", .title = "Caf\uFFFD au lait"};
  EXPECT_EQ(document.reminders[0], expected);
  EXPECT_EQ(document.total, 1);
  // The repaired document must encode to the payload format without an exception.
  EXPECT_NO_THROW(encodeRemindersPayload(document));
}

}  // namespace
}  // namespace olvero
