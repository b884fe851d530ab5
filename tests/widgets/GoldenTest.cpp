// Whole widgets against outlines kept beside the tests, so that a change anywhere in a tree
// shows as a readable diff. After an intended change, regenerate them with
//   OLVERO_UPDATE_GOLDEN=1 ./widgets_tests --gtest_filter='Golden*'
// and review the diff of tests/widgets/golden/ before committing it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/views/ViewOutline.h"
#include "reminders/RemindersProvider.h"
#include "reminders/RemindersWidgetEntryView.h"
#include "suggestions/SuggestionsProvider.h"
#include "suggestions/SuggestionsWidgetEntryView.h"
#include "widgets/WidgetTesting.h"

namespace olvero {
namespace {

// A fixed instant makes the entries built from payloads the same on every run.
const Date kNow = parseRfc3339("2026-03-10T10:00:00Z").value();

// Only the exact value "1" turns on rewriting. Any other value, such as "true", leaves the
// comparison in place.
bool updatingGolden() {
  const char* update = std::getenv("OLVERO_UPDATE_GOLDEN");
  return update && std::string_view(update) == "1";
}

// The file is read in binary mode so its bytes are compared as written. A file that cannot be
// opened gives `std::nullopt`, which the test reports as missing.
std::optional<std::string> readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Nine reminders: two completed, some without a time, one with a title too long for a line.
WidgetRemindersPayload remindersPayload() {
  WidgetRemindersPayload payload{.reminders = {}, .total = 9, .date = "2026-03-10"};
  for (int i = 1; i <= 9; ++i) {
    // Worked through the loop: i = 3, 6 and 9 have no time, i = 2 and 5 are completed, and i = 3
    // has the long title.
    payload.reminders.push_back({.id = testing::numbered("r", i),
                                 .title = i == 3 ? "Book the venue for the spring offsite and send the invitations"
                                                 : testing::numbered("Reminder ", i),
                                 .memoryText = "Work",
                                 .memoryColor = "4A90D9",
                                 .reminderTime = i % 3 == 0 ? std::nullopt : std::optional<std::string>("9:30 AM"),
                                 .isCompleted = i == 2 || i == 5});
  }
  return payload;
}

// Eight suggestions, each missing something different.
SuggestionsEntry eightSuggestions() {
  SuggestionsEntry entry{.suggestions = {}, .total = 8};
  for (int i = 1; i <= 8; ++i) {
    WidgetSuggestionItem item{.id = testing::numbered("s", i),
                              .memoryText = testing::numbered("Memory ", i),
                              .memoryColor = "D9A04A",
                              .actionLabel = "Review",
                              .actionDisplayText = testing::numbered("Follow up on item ", i),
                              .actionColor = "007AFF",
                              .status = "active"};
    // Items 2 to 6 each lack a different field. Item 6 keeps its action colour as an empty string
    // rather than leaving it unset. Items 1, 7 and 8 are complete.
    if (i == 2) item.memoryText.reset();
    if (i == 3) item.memoryColor.reset();
    if (i == 4) item.actionLabel.reset();
    if (i == 5) item.actionDisplayText.reset();
    if (i == 6) item.actionColor = "";
    entry.suggestions.push_back(std::move(item));
  }
  return entry;
}

WidgetSuggestionsPayload suggestionsPayload() {
  // A total of 14 with only 8 items lets the view count suggestions it does not hold. The first
  // item is marked dismissed.
  WidgetSuggestionsPayload payload{.suggestions = eightSuggestions().suggestions, .total = 14};
  payload.suggestions[0].status = "dismissed";
  return payload;
}

// The name serves as the outline's file name and as the test's name.
struct GoldenCase {
  std::string name;
  std::function<View()> widget;
};

// Each lambda builds its tree only when its test runs. The colour scheme and family come in
// through the environment passed to `body`.
const GoldenCase kGoldenCases[] = {
    {"reminders_medium_light_placeholder",
     [] {
       const RemindersEntry entry = RemindersProvider{}.placeholder({.family = WidgetFamily::systemMedium});
       return RemindersWidgetEntryView{.entry = entry}.body(
           {.colorScheme = ColorScheme::light, .widgetFamily = WidgetFamily::systemMedium});
     }},
    {"reminders_large_dark",
     [] {
       const RemindersEntry entry = remindersEntry(remindersPayload(), WidgetFamily::systemLarge, kNow);
       return RemindersWidgetEntryView{.entry = entry}.body(
           {.colorScheme = ColorScheme::dark, .widgetFamily = WidgetFamily::systemLarge});
     }},
    {"reminders_small_dark_empty",
     [] {
       const RemindersEntry entry = remindersEntry(std::nullopt, WidgetFamily::systemSmall, kNow);
       return RemindersWidgetEntryView{.entry = entry}.body(
           {.colorScheme = ColorScheme::dark, .widgetFamily = WidgetFamily::systemSmall});
     }},
    {"suggestions_large_dark_8",
     [] {
       // This case uses the eight suggestions as an entry directly, without `suggestionsEntry` or
       // `kNow`.
       return SuggestionsWidgetEntryView{.entry = eightSuggestions()}.body(
           {.colorScheme = ColorScheme::dark, .widgetFamily = WidgetFamily::systemLarge});
     }},
    {"suggestions_medium_light",
     [] {
       const SuggestionsEntry entry = suggestionsEntry(suggestionsPayload(), WidgetFamily::systemMedium, kNow);
       return SuggestionsWidgetEntryView{.entry = entry}.body(
           {.colorScheme = ColorScheme::light, .widgetFamily = WidgetFamily::systemMedium});
     }},
    {"suggestions_small_light_placeholder",
     [] {
       const SuggestionsEntry entry = SuggestionsProvider{}.placeholder({.family = WidgetFamily::systemSmall});
       return SuggestionsWidgetEntryView{.entry = entry}.body(
           {.colorScheme = ColorScheme::light, .widgetFamily = WidgetFamily::systemSmall});
     }},
    {"suggestions_medium_light_empty",
     [] {
       const SuggestionsEntry entry = suggestionsEntry(std::nullopt, WidgetFamily::systemMedium, kNow);
       return SuggestionsWidgetEntryView{.entry = entry}.body(
           {.colorScheme = ColorScheme::light, .widgetFamily = WidgetFamily::systemMedium});
     }},
};

// Makes gtest print a case by its name instead of by its bytes.
void PrintTo(const GoldenCase& goldenCase, std::ostream* out) { *out << goldenCase.name; }

class Golden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(Golden, WidgetMatchesItsOutline) {
  // `OLVERO_GOLDEN_DIR` is supplied at build time, and each case reads or writes `<name>.txt`
  // there.
  const std::filesystem::path path = std::filesystem::path(OLVERO_GOLDEN_DIR) / (GetParam().name + ".txt");
  const std::string actual = toOutline(GetParam().widget());
  if (updatingGolden()) {
    // The file is written, then read back to confirm the write. The test returns without
    // comparing, so update runs pass whenever writing works.
    std::ofstream(path, std::ios::binary) << actual;
    ASSERT_EQ(readFile(path), actual) << "could not write " << path;
    return;
  }
  const std::optional<std::string> expected = readFile(path);
  // A missing outline fails the test, so a new case cannot pass until its outline is written.
  ASSERT_TRUE(expected) << path << " is missing; run with OLVERO_UPDATE_GOLDEN=1 to write it";
  EXPECT_EQ(actual, *expected) << "the tree differs from " << path
                               << "; if the change is intended, run with OLVERO_UPDATE_GOLDEN=1 and review the diff";
}

// gtest names each instance after its case, so names must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Widgets, Golden, ::testing::ValuesIn(kGoldenCases),
                         [](const ::testing::TestParamInfo<GoldenCase>& paramInfo) { return paramInfo.param.name; });

}  // namespace
}  // namespace olvero
