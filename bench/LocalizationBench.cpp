// What translating costs, in process: reading a catalog as a `render` process does once at
// start-up, looking up one key, and laying out a large widget with and without a catalog.

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "extension/SuggestionsWidget.h"
#include "platform/layout/WidgetCanvas.h"
#include "platform/render/PangoTextMeasurer.h"
#include "platform/views/MessageCatalog.h"
#include "styling/OverflowKey.h"
#include "suggestions/SuggestionsEntry.h"
#include "suggestions/SuggestionsProvider.h"

namespace olvero {
namespace {

std::string catalogBytes(const std::string& language) {
  std::ifstream in(std::string(OLVERO_LOCALE_BUILD_DIR) + "/" + language + "/LC_MESSAGES/olvero-widgets.mo",
                   std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

LocalizationTable catalog(const std::string& language) {
  return std::get<LocalizationTable>(readMessageCatalog(catalogBytes(language)));
}

// Arabic's is the largest catalog: six plural forms.
void BM_ReadCatalog(benchmark::State& state) {
  const std::string bytes = catalogBytes("ar");
  for (auto _ : state) {
    auto table = readMessageCatalog(bytes);
    benchmark::DoNotOptimize(&table);
  }
}
BENCHMARK(BM_ReadCatalog)->Unit(benchmark::kMicrosecond);

// "+4 more", as a list of ten shown six at a time counts the rest.
LocalizedStringKey moreKey() { return *overflowKey(10, 6); }

// One overflow line's text: a key with no table, and with its plural form in Arabic.
void BM_LocalizedString_Untranslated(benchmark::State& state) {
  const LocalizationTable none;
  const LocalizedStringKey key = moreKey();
  for (auto _ : state) benchmark::DoNotOptimize(localizedString(key, none));
}
BENCHMARK(BM_LocalizedString_Untranslated);

void BM_LocalizedString_ArabicPlural(benchmark::State& state) {
  const LocalizationTable arabic = catalog("ar");
  const LocalizedStringKey key = moreKey();
  for (auto _ : state) benchmark::DoNotOptimize(localizedString(key, arabic));
}
BENCHMARK(BM_LocalizedString_ArabicPlural);

// The layout of a large suggestions widget with every key as written and with the German
// catalog: the lookups are lost in the layout's own work.
void layoutLarge(benchmark::State& state, const std::string& language) {
  const EnvironmentValues environment{.colorScheme = ColorScheme::light, .widgetFamily = WidgetFamily::systemLarge};
  const SuggestionsEntry entry{.date = {}, .suggestions = sampleSuggestions(), .total = 9, .isPlaceholder = true};
  const View view = SuggestionsWidget{}.body().content(AnyEntry(entry), environment);
  const LocalizationTable table = language.empty() ? LocalizationTable{} : catalog(language);
  PangoTextMeasurer warm;
  layoutWidget(view, {environment, 2, table}, warm);
  for (auto _ : state) {
    PangoTextMeasurer measurer;
    const WidgetLayout widget = layoutWidget(view, {environment, 2, table}, measurer);
    benchmark::DoNotOptimize(&widget);
  }
}
void BM_LayoutLarge_Keys(benchmark::State& state) { layoutLarge(state, ""); }
void BM_LayoutLarge_German(benchmark::State& state) { layoutLarge(state, "de"); }
BENCHMARK(BM_LayoutLarge_Keys)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayoutLarge_German)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace olvero

BENCHMARK_MAIN();
