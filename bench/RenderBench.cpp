// The renderer against its floor (RenderFloor.cpp), warm and in process: a large suggestions
// widget at scale 2, fonts loaded before timing starts. Prints the two goals as ratios:
//   layout + drawing   ≤ 1.5 × the floor's drawing
//   PNG encoding       ≤ 1.2 × the floor's encoding (both encode the same surface)
// Then a large reminders widget whose texts are far longer than anything can show, against the
// same widget with ordinary texts: drawing costs what can be seen, whatever the texts hold.

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "RenderFloor.h"
#include "extension/RemindersWidget.h"
#include "extension/SuggestionsWidget.h"
#include "platform/layout/WidgetCanvas.h"
#include "platform/render/PangoTextMeasurer.h"
#include "platform/render/PngEncoder.h"
#include "platform/render/WidgetImage.h"
#include "reminders/RemindersEntry.h"
#include "suggestions/SuggestionsEntry.h"
#include "suggestions/SuggestionsProvider.h"

namespace olvero {
namespace {

constexpr double kScale = 2;
const EnvironmentValues kEnvironment{.colorScheme = ColorScheme::light, .widgetFamily = WidgetFamily::systemLarge};
const RenderOptions kOptions{.scale = kScale, .format = ImageFormat::png, .localization = {}};

// The floor draws this very tree by hand.
const View& widgetTree() {
  static const View view = [] {
    const SuggestionsEntry entry{.date = {}, .suggestions = sampleSuggestions(), .total = 5, .isPlaceholder = true};
    return SuggestionsWidget{}.body().content(AnyEntry(entry), kEnvironment);
  }();
  return view;
}

void BM_LayoutAndDraw(benchmark::State& state) {
  for (auto _ : state) {
    CairoSurface surface = drawWidgetImage(widgetTree(), kEnvironment, kOptions);
    benchmark::DoNotOptimize(surface.get());
  }
}
BENCHMARK(BM_LayoutAndDraw)->Unit(benchmark::kMicrosecond);

void BM_LayoutOnly(benchmark::State& state) {
  for (auto _ : state) {
    PangoTextMeasurer measurer;
    const WidgetLayout widget = layoutWidget(widgetTree(), {kEnvironment, kScale, {}}, measurer);
    benchmark::DoNotOptimize(&widget);
  }
}
BENCHMARK(BM_LayoutOnly)->Unit(benchmark::kMicrosecond);

void BM_Floor_Draw(benchmark::State& state) {
  PangoContext* context = renderfloor::floorTextContext();
  for (auto _ : state) {
    cairo_surface_t* surface = renderfloor::drawFloorWidget(context, kScale);
    benchmark::DoNotOptimize(surface);
    cairo_surface_destroy(surface);
  }
}
BENCHMARK(BM_Floor_Draw)->Unit(benchmark::kMicrosecond);

void BM_EncodePng(benchmark::State& state) {
  const CairoSurface surface = drawWidgetImage(widgetTree(), kEnvironment, kOptions);
  for (auto _ : state) benchmark::DoNotOptimize(encodePng(surface, kScale));
  state.counters["bytes"] = static_cast<double>(encodePng(surface, kScale).size());
}
BENCHMARK(BM_EncodePng)->Unit(benchmark::kMicrosecond);

void BM_Floor_EncodePng(benchmark::State& state) {
  const CairoSurface surface = drawWidgetImage(widgetTree(), kEnvironment, kOptions);
  for (auto _ : state) benchmark::DoNotOptimize(renderfloor::encodeFloorPng(surface.get()));
  state.counters["bytes"] = static_cast<double>(renderfloor::encodeFloorPng(surface.get()).size());
}
BENCHMARK(BM_Floor_EncodePng)->Unit(benchmark::kMicrosecond);

// For reference: Cairo's own PNG writer, at zlib's default level.
void BM_CairoWriteToPng(benchmark::State& state) {
  const CairoSurface surface = drawWidgetImage(widgetTree(), kEnvironment, kOptions);
  for (auto _ : state) {
    std::string out;
    cairo_surface_write_to_png_stream(
        surface.get(),
        [](void* closure, const unsigned char* data, unsigned int length) {
          static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
          return CAIRO_STATUS_SUCCESS;
        },
        &out);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_CairoWriteToPng)->Unit(benchmark::kMicrosecond);

void BM_RenderSvg(benchmark::State& state) {
  const RenderOptions svg{.scale = kScale, .format = ImageFormat::svg, .localization = {}};
  for (auto _ : state) benchmark::DoNotOptimize(renderWidget(widgetTree(), kEnvironment, svg));
}
BENCHMARK(BM_RenderSvg)->Unit(benchmark::kMicrosecond);

// `length` characters of made-up text, different for every `seed`: words of 1 to 12 letters
// between spaces, or with `spaces` false one unbroken word. Never a repeating pattern, which
// would let a measurer meet the same piece of text twice.
std::string madeUpText(std::size_t length, bool spaces, std::uint32_t seed) {
  std::string text;
  std::uint32_t state = 12345 + seed;
  const auto next = [&] {
    state = state * 1664525U + 1013904223U;
    return state >> 16;
  };
  while (text.size() < length) {
    const std::uint32_t letters = 1 + next() % 12;
    for (std::uint32_t i = 0; i < letters && text.size() < length; ++i) text += static_cast<char>('a' + next() % 26);
    if (spaces && text.size() < length) text += ' ';
  }
  return text;
}

std::string manyLines(std::size_t count, int seed) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += "Call Sam " + std::to_string(seed) + "." + std::to_string(i) + "\n";
  return text;
}

enum class LongText { none, wordsTime, wordTime, linesTitle, scriptsTime };

// English, then Thai to `length` bytes: lines of two heights, three times the bytes a point.
std::string englishThenThai(std::size_t length, int seed) {
  std::string text = "Please confirm the booking for dinner " + std::to_string(seed) + " and send the menu. ";
  while (text.size() < length) text += "สวัสดีครับ ";
  return text;
}

// The large reminders widget with eight reminders, each with texts of its own: ordinary ones,
// or with one kind of text far too long to show: a time of 100 000 characters in words, the
// same as one unbroken word, or a title of 15 000 short lines; or a time of 100 000 bytes in
// English, then Thai.
View remindersTree(LongText kind) {
  RemindersEntry entry{.date = {}, .reminders = {}, .total = 8, .isPlaceholder = false};
  for (int i = 0; i < 8; ++i) {
    const auto seed = static_cast<std::uint32_t>(i);
    std::string title = "Renew the passport before the summer holidays begin " + std::to_string(i);
    std::string time = "Tomorrow at " + std::to_string(i + 1) + ":00 AM";
    if (kind == LongText::wordsTime) time = madeUpText(100000, true, seed);
    if (kind == LongText::wordTime) time = madeUpText(100000, false, seed);
    if (kind == LongText::linesTitle) title = manyLines(15000, i);
    if (kind == LongText::scriptsTime) time = englishThenThai(100000, i);
    entry.reminders.push_back({.id = std::to_string(i), .title = title, .reminderTime = time});
  }
  return RemindersWidget{}.body().content(AnyEntry(entry), kEnvironment);
}

void BM_RemindersLayoutAndDraw(benchmark::State& state) {
  const View tree = remindersTree(static_cast<LongText>(state.range(0)));
  for (auto _ : state) {
    CairoSurface surface = drawWidgetImage(tree, kEnvironment, kOptions);
    benchmark::DoNotOptimize(surface.get());
  }
}
BENCHMARK(BM_RemindersLayoutAndDraw)
    ->Arg(static_cast<int>(LongText::none))
    ->Arg(static_cast<int>(LongText::wordsTime))
    ->Arg(static_cast<int>(LongText::wordTime))
    ->Arg(static_cast<int>(LongText::linesTitle))
    ->Arg(static_cast<int>(LongText::scriptsTime))
    ->Unit(benchmark::kMicrosecond);

// Keeps each benchmark's time per iteration, to print the goals after the table: the median
// when the benchmarks are repeated (--benchmark_repetitions=N), as a shared machine is noisy.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const std::string name = run.run_name.str();
      if (run.run_type == Run::RT_Iteration && !medians.contains(name)) times[name] = run.GetAdjustedRealTime();
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        medians.insert(name);
        times[name] = run.GetAdjustedRealTime();
      }
    }
  }
  std::map<std::string, double> times;
  std::set<std::string> medians;
};

void printGoal(const RatioReporter& reporter, const char* what, const char* ours, const char* floor, double goal,
               const char* against = "the floor") {
  const auto a = reporter.times.find(ours);
  const auto b = reporter.times.find(floor);
  if (a == reporter.times.end() || b == reporter.times.end()) return;
  const double ratio = a->second / b->second;
  std::printf("%-28s %6.2f × %s (goal ≤ %.1f): %s\n", what, ratio, against, goal, ratio <= goal ? "met" : "NOT MET");
}

}  // namespace
}  // namespace olvero

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Fonts loaded and caches warm before anything is timed, for both sides.
  olvero::drawWidgetImage(olvero::widgetTree(), olvero::kEnvironment, olvero::kOptions);
  cairo_surface_destroy(olvero::renderfloor::drawFloorWidget(olvero::renderfloor::floorTextContext(), 2));
  olvero::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  olvero::printGoal(reporter, "layout + drawing", "BM_LayoutAndDraw", "BM_Floor_Draw", 1.5);
  olvero::printGoal(reporter, "PNG encoding", "BM_EncodePng", "BM_Floor_EncodePng", 1.2);
  const char* normal = "BM_RemindersLayoutAndDraw/0";
  olvero::printGoal(reporter, "100 000-character times", "BM_RemindersLayoutAndDraw/1", normal, 4, "short texts");
  olvero::printGoal(reporter, "100 000-character words", "BM_RemindersLayoutAndDraw/2", normal, 4, "short texts");
  olvero::printGoal(reporter, "15 000-line titles", "BM_RemindersLayoutAndDraw/3", normal, 4, "short texts");
  olvero::printGoal(reporter, "English, then Thai times", "BM_RemindersLayoutAndDraw/4", normal, 4, "short texts");
  benchmark::Shutdown();
  return 0;
}
