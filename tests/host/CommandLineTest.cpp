/*
 * Runs the built tool as a user would, each test against its own store, and checks its exact
 * output, messages and exit codes. The tests go through writing example documents into the store
 * and reading them back as a widget timeline, refused writes that leave the stored document
 * unchanged, and values stored as strings rather than data. They also cover the widget list, the
 * view tree for empty and given entries, and usage errors. The status codes follow one rule
 * throughout: 0 on success, 1 when input is refused, and 2 when the command line itself is wrong.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/ToolTest.h"

namespace olvero {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

using testing::ToolRun;

// The tool end to end, as a user runs it, against a store of the test's own.
class CommandLineTest : public testing::ToolTest {};

// Comes from the OLVERO_EXAMPLES macro, which the build must define as the folder holding the
// example documents.
const std::string kExamples = OLVERO_EXAMPLES;

TEST_F(CommandLineTest, WrittenDocumentsMakeTheTimeline) {
  // Fills the store first, so the timeline below reads the written document rather than the
  // widget's empty state.
  ASSERT_EQ(run("write reminders " + kExamples + "/reminders.json").status, 0);
  // The local time 23:40 at +02:00 appears in the output as 21:40 UTC, and the reload policy comes
  // 30 minutes after that, at 22:10 UTC.
  const ToolRun timeline = run(
      "timeline --kind RemindersWidget --family systemSmall --now 2026-03-29T23:40:00+02:00 --time-zone Europe/Paris");
  // Streaming err makes a failure show the tool's own message instead of only the status.
  ASSERT_EQ(timeline.status, 0) << timeline.err;
  // The second reminder has no memoryText or memoryColor, so absent fields are left out of the
  // output rather than written as null; total stays 7 even though only two reminders are listed.
  EXPECT_EQ(timeline.out, R"({
  "entries": [
    {
      "date": "2026-03-29T21:40:00Z",
      "reminders": [
        {
          "id": "r-102",
          "title": "Send the Q3 budget draft to Priya",
          "memoryText": "Work",
          "memoryColor": "4A90D9",
          "reminderTime": "11:00 AM",
          "isCompleted": false
        },
        {
          "id": "r-103",
          "title": "Pick up the dry cleaning",
          "reminderTime": "1:30 PM",
          "isCompleted": false
        }
      ],
      "total": 7,
      "isPlaceholder": false
    }
  ],
  "policy": {
    "after": "2026-03-29T22:10:00Z"
  }
}
)");
  // With no file given, check reports on the document already in the store; 9 entries with 7 open
  // agrees with the timeline's total of 7.
  const ToolRun check = run("check reminders");
  EXPECT_EQ(check.status, 0);
  EXPECT_THAT(check.out, HasSubstr("9 reminders, 7 open"));
}

// The second argument to run is fed to standard input, which the "-" path reads.
TEST_F(CommandLineTest, RefusedWriteNamesThePathAndKeepsTheStoredDocument) {
  ASSERT_EQ(run("write suggestions " + kExamples + "/suggestions.json").status, 0);
  // Keeps the stored bytes so that the refused write can be shown to leave them untouched.
  const std::string before = run("store get widget_suggestions_data").out;

  const ToolRun refused = run("write suggestions -", R"({"suggestions": [{"id": "a", "status": "active"},
      {"id": "b", "status": "active", "actionColor": 255}], "total": 2})");
  EXPECT_EQ(refused.status, 1);
  // The error path counts list entries from zero, so the second suggestion is reported as
  // suggestions[1].
  EXPECT_EQ(refused.err,
            "olvero-widgets: standard input: suggestions[1].actionColor: expected a string, found a number\n");
  EXPECT_EQ(run("store get widget_suggestions_data").out, before);

  // check validates without storing anything; a total of 1.5 fails because totals must be whole
  // numbers.
  const ToolRun check = run("check suggestions -", R"({"suggestions": [], "total": 1.5})");
  EXPECT_EQ(check.status, 1);
  EXPECT_THAT(check.err, HasSubstr("total: expected a whole number"));
}

TEST_F(CommandLineTest, StoreKeepsTheKindOfAValue) {
  // The --string option stores the JSON text as a string value, so check refuses it even though
  // its text would decode.
  ASSERT_EQ(run("store put widget_reminders_data --string '{\"reminders\": [], \"total\": 0, \"date\": \"\"}'").status,
            0);
  const ToolRun get = run("store get widget_reminders_data");
  EXPECT_EQ(get.status, 0);
  // get writes the value to out and its key and kind to err.
  EXPECT_EQ(get.err, "widget_reminders_data: string\n");
  const ToolRun check = run("check reminders");
  EXPECT_EQ(check.status, 1);
  EXPECT_THAT(check.err, HasSubstr("holds a string, not data"));
  // The snapshot still succeeds on a string value and reports a total of 0.
  EXPECT_THAT(run("snapshot --kind RemindersWidget --family large").out, HasSubstr(R"("total": 0)"));

  EXPECT_EQ(run("store delete widget_reminders_data").status, 0);
  // Once the key is deleted, get fails with status 1.
  EXPECT_EQ(run("store get widget_reminders_data").status, 1);
}

TEST_F(CommandLineTest, ListsTheBundlesWidgetsInOrder) {
  const ToolRun list = run("list --json");
  ASSERT_EQ(list.status, 0);
  // The whole expected text is compared, so both the order of the widgets and the order of the
  // families are fixed.
  EXPECT_EQ(list.out, R"([
  {
    "kind": "RemindersWidget",
    "displayName": "Reminders",
    "description": "See today's reminders at a glance.",
    "supportedFamilies": [
      "systemSmall",
      "systemMedium",
      "systemLarge"
    ]
  },
  {
    "kind": "SuggestionsWidget",
    "displayName": "Suggestions",
    "description": "See AI-suggested actions at a glance.",
    "supportedFamilies": [
      "systemSmall",
      "systemMedium",
      "systemLarge"
    ]
  }
]
)");
}

TEST_F(CommandLineTest, ViewShowsTheWholeTreeForAnyEntry) {
  // Nothing has been stored, so the suggestions widget draws its empty state.
  const ToolRun empty = run("view --kind SuggestionsWidget --family small --scheme dark --format text");
  ASSERT_EQ(empty.status, 0) << empty.err;
  EXPECT_THAT(empty.out, HasSubstr(R"(Text("No suggestions"))"));
  EXPECT_THAT(empty.out, HasSubstr(".containerBackground"));

  // A total of 10 turns into "+7 more"; the JSON tree carries both the text shown and the format
  // key it came from.
  const ToolRun entry = run("view --kind RemindersWidget --family medium --scheme light --entry -",
                            R"({"date": "2026-03-29T21:40:00Z", "reminders": [], "total": 10, "isPlaceholder": true})");
  ASSERT_EQ(entry.status, 0) << entry.err;
  EXPECT_THAT(entry.out, HasSubstr(R"("text": "+7 more")"));
  EXPECT_THAT(entry.out, HasSubstr(R"("key": "+%lld more")"));

  const ToolRun bad = run("view --kind RemindersWidget --family medium --scheme light --entry -",
                          R"({"date": "2026-03-29T21:40:00Z", "reminders": {}, "total": 1, "isPlaceholder": false})");
  EXPECT_EQ(bad.status, 1);
  // An object where an array is expected is refused with status 1, the same as in write.
  EXPECT_EQ(bad.err, "olvero-widgets: standard input: reminders: expected an array, found an object\n");
  // An unknown scheme is a usage error, so it exits with 2 and not 1.
  EXPECT_EQ(run("view --kind RemindersWidget --family medium --scheme sepia").status, 2);
}

TEST_F(CommandLineTest, UsageErrorsAreOneLineAndExitTwo) {
  // Each of these argument lists is wrong on its own: missing options, an unknown kind, family or
  // verb, an unreadable --now, or conflicting store options.
  for (const std::string arguments :
       {"", "timeline", "timeline --kind RemindersWidget", "timeline --kind Nope --family small",
        "timeline --kind RemindersWidget --family tiny", "snapshot --kind RemindersWidget --family small --now noon",
        "write poems x.json", "store put key", "store put key --string a --data-file b", "frobnicate"}) {
    const ToolRun result = run(arguments);
    EXPECT_EQ(result.status, 2) << arguments;
    EXPECT_THAT(result.err, StartsWith("olvero-widgets: ")) << arguments;
    // Counting exactly one newline makes sure every usage error fits on a single line.
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << arguments << ": " << result.err;
  }
  const ToolRun zone = run("timeline --kind RemindersWidget --family small --time-zone Mars/Olympus");
  EXPECT_EQ(zone.status, 2);
  EXPECT_EQ(zone.err, "olvero-widgets: --time-zone: unknown time zone 'Mars/Olympus'\n");
  // Help is not an error, even on a command that needs options.
  EXPECT_EQ(run("timeline --help").status, 0);
}

}  // namespace
}  // namespace olvero
