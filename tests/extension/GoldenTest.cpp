// Whole widgets against outlines kept in golden/ beside this test, so that a change anywhere in
// a tree shows as a readable diff. After an intended change, regenerate them with
//   OLVERO_UPDATE_GOLDEN=1 ./extension_tests --gtest_filter='Golden*'
// and review the diff of tests/extension/golden/ before committing it.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/views/ViewOutline.h"
#include "reminders/RemindersProvider.h"
#include "reminders/RemindersWidgetEntryView.h"
#include "suggestions/SuggestionsProvider.h"
#include "suggestions/SuggestionsWidgetEntryView.h"
#include "support/GoldenOutline.h"
#include "support/WidgetTesting.h"

namespace olvero {
namespace {

const Date kNow = parseRfc3339("2026-03-10T10:00:00Z").value();

// Nine reminders: two completed, some without a time, one with a title too long for a line.
WidgetRemindersPayload remindersPayload() {
  WidgetRemindersPayload payload{.reminders = {}, .total = 9, .date = "2026-03-10"};
  for (int i = 1; i <= 9; ++i) {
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
  WidgetSuggestionsPayload payload{.suggestions = eightSuggestions().suggestions, .total = 14};
  payload.suggestions[0].status = "dismissed";
  return payload;
}

enum class Widget { reminders, suggestions };

// Where a case's entry comes from.
enum class Source {
  placeholder,  // the provider's placeholder
  noDocument,   // the provider's entry for an empty store
  document,     // the provider's entry for the sample document
  entry,        // the sample document's items as an entry, unfiltered and uncut
};

struct GoldenCase {
  std::string_view name;  // the outline's file in golden/, without ".txt"
  Widget widget;
  Source source;
  WidgetFamily family;
  ColorScheme scheme;
};

const GoldenCase kGoldenCases[] = {
    {"reminders_medium_light_placeholder", Widget::reminders, Source::placeholder, WidgetFamily::systemMedium,
     ColorScheme::light},
    {"reminders_large_dark", Widget::reminders, Source::document, WidgetFamily::systemLarge, ColorScheme::dark},
    {"reminders_small_dark_empty", Widget::reminders, Source::noDocument, WidgetFamily::systemSmall, ColorScheme::dark},
    {"suggestions_large_dark_8", Widget::suggestions, Source::entry, WidgetFamily::systemLarge, ColorScheme::dark},
    {"suggestions_medium_light", Widget::suggestions, Source::document, WidgetFamily::systemMedium, ColorScheme::light},
    {"suggestions_small_light_placeholder", Widget::suggestions, Source::placeholder, WidgetFamily::systemSmall,
     ColorScheme::light},
    {"suggestions_medium_light_empty", Widget::suggestions, Source::noDocument, WidgetFamily::systemMedium,
     ColorScheme::light},
};

RemindersEntry remindersEntryFrom(Source source, WidgetFamily family) {
  switch (source) {
    case Source::placeholder: return RemindersProvider{}.placeholder({.family = family});
    case Source::noDocument: return remindersEntry(std::nullopt, family, kNow);
    case Source::document: return remindersEntry(remindersPayload(), family, kNow);
    case Source::entry: {
      const WidgetRemindersPayload payload = remindersPayload();
      return {.reminders = payload.reminders, .total = payload.total};
    }
  }
  return {};
}

SuggestionsEntry suggestionsEntryFrom(Source source, WidgetFamily family) {
  switch (source) {
    case Source::placeholder: return SuggestionsProvider{}.placeholder({.family = family});
    case Source::noDocument: return suggestionsEntry(std::nullopt, family, kNow);
    case Source::document: return suggestionsEntry(suggestionsPayload(), family, kNow);
    case Source::entry: return eightSuggestions();
  }
  return {};
}

// The entry view's tree, made the way the widget's configuration makes it: from the entry
// alone, evaluated in the host's environment.
View widgetView(const GoldenCase& c) {
  const EnvironmentValues environment{.colorScheme = c.scheme, .widgetFamily = c.family};
  if (c.widget == Widget::reminders) {
    return RemindersWidgetEntryView{.entry = remindersEntryFrom(c.source, c.family)}.body(environment);
  }
  return SuggestionsWidgetEntryView{.entry = suggestionsEntryFrom(c.source, c.family)}.body(environment);
}

void PrintTo(const GoldenCase& goldenCase, std::ostream* out) { *out << goldenCase.name; }

class Golden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(Golden, WidgetMatchesItsOutline) {
  testing::expectGoldenOutline(toOutline(widgetView(GetParam())),
                               std::filesystem::path(OLVERO_GOLDEN_DIR) / (std::string(GetParam().name) + ".txt"));
}

INSTANTIATE_TEST_SUITE_P(Widgets, Golden, ::testing::ValuesIn(kGoldenCases),
                         [](const ::testing::TestParamInfo<GoldenCase>& paramInfo) {
                           return std::string(paramInfo.param.name);
                         });

}  // namespace
}  // namespace olvero
