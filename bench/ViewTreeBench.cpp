// What the host pays for a whole widget's view tree once the provider has made the entry: the
// entry view's body for a large widget, with its container background. The provider cuts the
// list to what the size shows, and the views read no more than that, so the cost stays flat
// however many items the payload holds. The Uncut cases hand the views an entry that was
// never cut (as a placeholder is not), to show that the views' own cut holds too.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "reminders/RemindersProvider.h"
#include "reminders/RemindersWidgetEntryView.h"
#include "styling/WidgetGradientBackground.h"
#include "suggestions/SuggestionsProvider.h"
#include "suggestions/SuggestionsWidgetEntryView.h"

namespace olvero {
namespace {

const Date kNow = parseRfc3339("2026-03-10T10:00:00Z").value();
const EnvironmentValues kLargeDark{.colorScheme = ColorScheme::dark, .widgetFamily = WidgetFamily::systemLarge};

// Appended rather than `"x" + std::to_string(i)`, which GCC 12 at -O3 warns about.
std::string numbered(std::string_view prefix, std::int64_t number) {
  std::string text(prefix);
  text += std::to_string(number);
  return text;
}

WidgetRemindersPayload remindersPayload(std::int64_t count) {
  WidgetRemindersPayload payload{.reminders = {}, .total = count, .date = "2026-03-10"};
  for (std::int64_t i = 0; i < count; ++i) {
    payload.reminders.push_back({.id = numbered("reminder-", i),
                                 .title = numbered("Follow up on the notes from meeting ", i),
                                 .memoryText = "Work",
                                 .memoryColor = "4A90D9",
                                 .reminderTime = i % 2 ? std::optional<std::string>("9:30 AM") : std::nullopt,
                                 .isCompleted = i % 4 == 0});
  }
  return payload;
}

WidgetSuggestionsPayload suggestionsPayload(std::int64_t count) {
  WidgetSuggestionsPayload payload{.suggestions = {}, .total = count};
  for (std::int64_t i = 0; i < count; ++i) {
    payload.suggestions.push_back({.id = numbered("suggestion-", i),
                                   .memoryText = numbered("Notes from meeting ", i),
                                   .memoryColor = "CA8FA5",
                                   .actionLabel = "Review",
                                   .actionDisplayText = "Send a follow-up email",
                                   .actionColor = i % 3 ? std::optional<std::string>("007AFF") : std::nullopt,
                                   .status = i % 5 ? "active" : "dismissed"});
  }
  return payload;
}

// The host evaluates what the content function made: the entry view and its background.
View widget(const RemindersWidgetEntryView& view) {
  return view.body(kLargeDark)
      .containerBackground(ContainerBackgroundPlacement::widget, Alignment::center, Color::windowBackground());
}

View widget(const SuggestionsWidgetEntryView& view) {
  return view.body(kLargeDark)
      .containerBackground(ContainerBackgroundPlacement::widget, Alignment::center,
                           WidgetGradientBackground{}.body(kLargeDark));
}

void BM_RemindersLargeWidget(benchmark::State& state) {
  const RemindersWidgetEntryView view{
      .entry = remindersEntry(remindersPayload(state.range(0)), WidgetFamily::systemLarge, kNow)};
  for (auto _ : state) benchmark::DoNotOptimize(widget(view));
}
BENCHMARK(BM_RemindersLargeWidget)->Arg(20)->Arg(20'000)->Unit(benchmark::kMicrosecond);

void BM_RemindersLargeWidget_Uncut(benchmark::State& state) {
  const RemindersWidgetEntryView view{.entry = {.date = kNow,
                                                .reminders = remindersPayload(state.range(0)).reminders,
                                                .total = state.range(0),
                                                .isPlaceholder = true}};
  for (auto _ : state) benchmark::DoNotOptimize(widget(view));
}
BENCHMARK(BM_RemindersLargeWidget_Uncut)->Arg(20)->Arg(20'000)->Unit(benchmark::kMicrosecond);

void BM_SuggestionsLargeWidget(benchmark::State& state) {
  const SuggestionsWidgetEntryView view{
      .entry = suggestionsEntry(suggestionsPayload(state.range(0)), WidgetFamily::systemLarge, kNow)};
  for (auto _ : state) benchmark::DoNotOptimize(widget(view));
}
BENCHMARK(BM_SuggestionsLargeWidget)->Arg(20)->Arg(20'000)->Unit(benchmark::kMicrosecond);

void BM_SuggestionsLargeWidget_Uncut(benchmark::State& state) {
  const SuggestionsWidgetEntryView view{.entry = {.date = kNow,
                                                  .suggestions = suggestionsPayload(state.range(0)).suggestions,
                                                  .total = state.range(0),
                                                  .isPlaceholder = true}};
  for (auto _ : state) benchmark::DoNotOptimize(widget(view));
}
BENCHMARK(BM_SuggestionsLargeWidget_Uncut)->Arg(20)->Arg(20'000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace olvero

BENCHMARK_MAIN();
