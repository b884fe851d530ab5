// Placing many widgets, and reading a placement file of many: each grew with about the cube of
// the number of widgets (1 000 widgets took 12.6 s to place; `desktop list` took 17 s on a file
// of 10 000).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "desktop/DesktopPlacement.h"
#include "desktop/PlacementFile.h"

namespace olvero {
namespace {

std::vector<PlacementRequest> requests(int count, int positionedEvery) {
  constexpr WidgetFamily kFamilies[] = {WidgetFamily::systemSmall, WidgetFamily::systemMedium,
                                        WidgetFamily::systemLarge};
  std::vector<PlacementRequest> all;
  for (int i = 0; i < count; ++i) {
    PlacementRequest request;
    request.name = 'w';
    request.name += std::to_string(i);
    request.kind = "RemindersWidget";
    request.family = kFamilies[i % 3];
    if (positionedEvery && i % positionedEvery == 0)
      request.position = Point{(i * 37) % 1900 * 1.0, (i * 53) % 1060 * 1.0};
    all.push_back(std::move(request));
  }
  return all;
}

void place(benchmark::State& state, Size monitor, int positionedEvery) {
  const std::vector<Monitor> monitors = {{"DP-1", {{0, 0}, monitor}, true}};
  const auto all = requests(static_cast<int>(state.range(0)), positionedEvery);
  for (auto _ : state) benchmark::DoNotOptimize(placeWidgets(all, monitors));
}

// Without positions on a usual monitor: a few dozen fit, the rest find it full.
void BM_PlaceLoose(benchmark::State& state) { place(state, {1920, 1080}, 0); }
BENCHMARK(BM_PlaceLoose)->Arg(256)->Arg(1000)->Unit(benchmark::kMillisecond);

// Every fourth with a position of its own, scattered, the rest placed around them.
void BM_PlaceAroundPositioned(benchmark::State& state) { place(state, {1920, 1080}, 4); }
BENCHMARK(BM_PlaceAroundPositioned)->Arg(1000)->Unit(benchmark::kMillisecond);

// A wall of monitors' worth of points where every one of them finds a free place.
void BM_PlaceOnAWall(benchmark::State& state) { place(state, {16000, 8000}, 0); }
BENCHMARK(BM_PlaceOnAWall)->Arg(1000)->Unit(benchmark::kMillisecond);

// What the host and `desktop list` do with a file of many groups, the cap included.
void BM_ReadPlacementFile(benchmark::State& state) {
  std::string text;
  for (int i = 0; i < state.range(0); ++i) {
    text += "[w";
    text += std::to_string(i);
    text += "]\nkind=RemindersWidget\nfamily=small\nx=";
    text += std::to_string(i % 1900);
    text += "\ny=24\n";
  }
  const std::vector<std::string> kinds = {"RemindersWidget", "SuggestionsWidget"};
  for (auto _ : state) benchmark::DoNotOptimize(readPlacementFile(text, kinds));
}
BENCHMARK(BM_ReadPlacementFile)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace olvero

BENCHMARK_MAIN();
