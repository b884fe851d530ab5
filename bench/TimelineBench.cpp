// How much a timeline request costs beyond what it cannot avoid: a new connection to the
// store, reading the blob and parsing the JSON. The floor does exactly that and no more;
// getTimeline adds building the records, filtering and the reload date.
#include <benchmark/benchmark.h>
#include <simdjson.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "payloads/AppGroupSuite.h"
#include "payloads/PayloadStore.h"
#include "payloads/WidgetRemindersPayloadJson.h"
#include "platform/dates/Calendar.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/json/JsonDecoder.h"
#include "reminders/RemindersProvider.h"

namespace olvero {
namespace {

// Builds a document of `count` reminders whose fields vary with i: memoryText only when i % 3 !=
// 0, a time only when i is odd, and completed when i % 4 == 0. So i = 0 has no memory and no time
// and is completed, while i = 1 has both and is open. `total` equals count.
WidgetRemindersPayload payloadOf(std::int64_t count) {
  WidgetRemindersPayload payload{.reminders = {}, .total = count, .date = "2026-03-10"};
  for (std::int64_t i = 0; i < count; ++i) {
    const std::string id = "reminder-" + std::to_string(i);
    payload.reminders.push_back({.id = id,
                                 .title = "Follow up on the notes from meeting " + std::to_string(i),
                                 .memoryText = i % 3 ? std::optional<std::string>("Work") : std::nullopt,
                                 .memoryColor = "4A90D9",
                                 .reminderTime = i % 2 ? std::optional<std::string>("9:30 AM") : std::nullopt,
                                 .isCompleted = i % 4 == 0});
  }
  return payload;
}

// One store per document size, made once for the run in a folder removed at its end.
class Stores {
 public:
  // Runs at static destruction, because the only instance is the function-local static in
  // storeWith, so every store file goes with the folder.
  ~Stores() { std::filesystem::remove_all(folder_); }

  // try_emplace writes the store only the first time a count is asked for, and later calls return
  // the same path untouched. The returned reference stays valid because std::map nodes never move.
  const std::filesystem::path& with(std::int64_t count) {
    auto [at, inserted] = files_.try_emplace(count, folder_ / (std::to_string(count) + ".sqlite"));
    if (inserted) {
      DefaultsWriter::open(kAppGroupSuite, DefaultsLocation::atFile(at->second))
          .setData(kRemindersPayloadKey, encodeRemindersPayload(payloadOf(count)));
    }
    return at->second;
  }

 private:
  // The process id in the folder name keeps two runs at once from sharing or removing each other's
  // stores.
  std::filesystem::path folder_ =
      std::filesystem::temp_directory_path() / ("olvero-bench-" + std::to_string(::getpid()));
  std::map<std::int64_t, std::filesystem::path> files_;
};

// The store is made on first use, before a benchmark's timed loop, so writing it is never
// measured.
const std::filesystem::path& storeWith(std::int64_t count) {
  static Stores stores;
  return stores.with(count);
}

void BM_Floor_OpenReadParse(benchmark::State& state) {
  const std::string file = storeWith(state.range(0)).string();
  for (auto _ : state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    // With SQLITE_STATIC SQLite keeps the pointer rather than a copy, so the key's bytes must stay
    // valid until the statement is finalized.
    sqlite3_prepare_v2(db, "SELECT value FROM user_defaults WHERE key = ?1", -1, &statement, nullptr);
    sqlite3_bind_text(statement, 1, kRemindersPayloadKey.data(), static_cast<int>(kRemindersPayloadKey.size()),
                      SQLITE_STATIC);
    if (sqlite3_step(statement) != SQLITE_ROW) state.SkipWithError("no row");
    // The blob is copied into padded storage before finalizing, since the pointer from
    // sqlite3_column_blob is valid only until the statement is finalized.
    const simdjson::padded_string bytes(static_cast<const char*>(sqlite3_column_blob(statement, 0)),
                                        static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
    sqlite3_finalize(statement);
    sqlite3_close(db);
    // A new parser each iteration, so its allocations count toward the floor as they would in a
    // fresh request.
    simdjson::dom::parser parser;
    auto root = parser.parse(bytes);
    if (root.error()) state.SkipWithError("parse failed");
    benchmark::DoNotOptimize(root.value());
  }
}

// The zone, fixed clock and store location are set outside the loop, so each iteration sees the
// same moment and the same file.
void BM_GetTimeline(benchmark::State& state) {
  useTimeZone("Europe/Paris");
  const TimelineProviderContext context{.family = WidgetFamily::systemLarge,
                                        .now = fixedClock(*parseRfc3339("2026-03-10T10:00:00Z")),
                                        .defaults = DefaultsLocation::atFile(storeWith(state.range(0)))};
  for (auto _ : state) {
    RemindersProvider{}.getTimeline(context, [&](Timeline<RemindersEntry> timeline) {
      // front() needs at least one entry; an empty list means the store was not read.
      if (timeline.entries.front().reminders.empty()) state.SkipWithError("no reminders read");
      benchmark::DoNotOptimize(timeline);
    });
  }
}

// Parsing alone, with no store, from bytes padded once before the loop.
void BM_Floor_Parse(benchmark::State& state) {
  const std::string json = encodeRemindersPayload(payloadOf(state.range(0)));
  const simdjson::padded_string bytes(json);
  for (auto _ : state) {
    simdjson::dom::parser parser;
    auto root = parser.parse(bytes);
    benchmark::DoNotOptimize(root.value());
  }
  // Throughput is iterations times the document's size in bytes.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * json.size()));
}

void BM_Decode(benchmark::State& state) {
  std::string json = encodeRemindersPayload(payloadOf(state.range(0)));
  // Capacity is raised to at least kJsonReadSlack past the size; the text itself is unchanged.
  json.reserve(json.size() + kJsonReadSlack);
  for (auto _ : state) {
    auto payload = decodeRemindersPayload(JsonInput(json));
    if (!payload) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(payload);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * json.size()));
}

// Each size gets its own store file through storeWith.
BENCHMARK(BM_Floor_OpenReadParse)->Arg(20)->Arg(1000)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetTimeline)->Arg(20)->Arg(1000)->Arg(20000)->Unit(benchmark::kMicrosecond);
// Parse and decode are compared only at the largest size.
BENCHMARK(BM_Floor_Parse)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Decode)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace olvero
