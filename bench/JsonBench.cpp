// How fast a whole reminders document decodes into records. The document is about 3 MB, far
// more than any real payload, so that the per-byte rate dominates the per-call cost.

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "payloads/WidgetReminderItemJson.h"
#include "payloads/WidgetRemindersPayloadJson.h"
#include "platform/json/JsonDecoder.h"

namespace olvero {
namespace {

// The loop below stops at the first item that takes the running count to 3 000 000 bytes or past
// it, so the document ends a little over this size.
constexpr std::size_t kDocumentBytes = std::size_t{3} * 1000 * 1000;

// Items of the shapes the companion writes: optionals left out or null, texts with escapes
// and beyond ASCII, and a key the widget ignores.
std::string makeDocument() {
  // An ordered_json keeps keys in insertion order, so each item is written with its keys in the
  // order set here.
  nlohmann::ordered_json reminders = nlohmann::ordered_json::array();
  std::size_t bytes = 0;
  for (std::int64_t i = 0; bytes < kDocumentBytes; ++i) {
    WidgetReminderItem item;
    item.id = "3F2A9C1E-" + std::to_string(100000 + i);
    item.title = "Call \"Mum\" about the caf\u00E9 booking #" + std::to_string(i);
    if (i % 3 != 0) item.memoryText = "She asked twice \u2014 bring the photos from the trip to the lake";
    if (i % 2 == 0) item.memoryColor = "4A90D9";
    if (i % 4 != 3) item.reminderTime = std::to_string(1 + i % 12) + ":" + (i % 2 ? "30" : "00") + "\u202FPM";
    item.isCompleted = i % 5 == 0;
    nlohmann::ordered_json object = reminderItemToJson(item);
    if (!item.reminderTime) object["reminderTime"] = nullptr;
    object["createdAt"] = "2024-05-01T07:12:00Z";
    // Adds one for the comma between array elements, so the count tracks the size of the final
    // dump.
    bytes += object.dump().size() + 1;
    reminders.push_back(std::move(object));
  }
  // The total matches the number of items, stored as int64 to suit the strict whole-number rule.
  const std::int64_t total = static_cast<std::int64_t>(reminders.size());
  return nlohmann::ordered_json{{"reminders", std::move(reminders)}, {"total", total}, {"date", "2024-05-01"}}.dump();
}

// Built once, on the first call, which each benchmark makes before its timed loop. Generating the
// document is therefore never timed.
const std::string& document() {
  static const std::string text = makeDocument();
  return text;
}

// The same bytes with room behind them, as the store hands them out.
const std::string& documentWithSlack() {
  // reserve raises only the capacity, so the copy compares equal to document() but has
  // kJsonReadSlack spare bytes behind its end. Returning the local moves it, and its buffer moves
  // with it.
  static const std::string text = [] {
    std::string padded = document();
    padded.reserve(padded.size() + kJsonReadSlack);
    return padded;
  }();
  return text;
}

// The same strict rules written against nlohmann::json: the measure of what the choice of
// simdjson buys.
namespace with_nlohmann {

// Refuses the item when the key is missing or its value is not a string.
bool text(const nlohmann::json& object, const char* key, std::string& out) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_string()) return false;
  out = found->get_ref<const std::string&>();
  return true;
}

// A missing key and a null value are both accepted and leave out empty. Any other non-string value
// is refused.
bool optionalText(const nlohmann::json& object, const char* key, std::optional<std::string>& out) {
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) return true;
  if (!found->is_string()) return false;
  out = found->get_ref<const std::string&>();
  return true;
}

// nlohmann reports unsigned values as integers too, hence the test order. Signed values are taken
// as they are. Unsigned values are taken up to INT64_MAX. Floats are taken only when they are
// whole and in range: 12.0 gives 12, while 12.5 and 1e19 are refused.
bool wholeNumber(const nlohmann::json& object, const char* key, std::int64_t& out) {
  const auto found = object.find(key);
  if (found == object.end()) return false;
  if (found->is_number_integer() && !found->is_number_unsigned()) {
    out = found->get<std::int64_t>();
    return true;
  }
  if (found->is_number_unsigned()) {
    const auto value = found->get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(INT64_MAX)) return false;
    out = static_cast<std::int64_t>(value);
    return true;
  }
  if (!found->is_number_float()) return false;
  const double value = found->get<double>();
  // Written as a negated range test so that NaN, for which every comparison is false, is refused
  // as well.
  if (!(value >= -9223372036854775808.0 && value < 9223372036854775808.0) || std::trunc(value) != value) return false;
  out = static_cast<std::int64_t>(value);
  return true;
}

std::optional<WidgetRemindersPayload> decode(const std::string& bytes) {
  // With exceptions off, a parse error yields a discarded value instead of throwing.
  const nlohmann::json root = nlohmann::json::parse(bytes, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded() || !root.is_object()) return std::nullopt;
  WidgetRemindersPayload payload;
  const auto list = root.find("reminders");
  if (list == root.end() || !list->is_array()) return std::nullopt;
  payload.reminders.reserve(list->size());
  for (const nlohmann::json& element : *list) {
    if (!element.is_object()) return std::nullopt;
    WidgetReminderItem item;
    const auto completed = element.find("isCompleted");
    // Keys other than these, such as createdAt, are never looked up, so they are ignored.
    if (!text(element, "id", item.id) || !text(element, "title", item.title) ||
        !optionalText(element, "memoryText", item.memoryText) ||
        !optionalText(element, "memoryColor", item.memoryColor) ||
        !optionalText(element, "reminderTime", item.reminderTime) || completed == element.end() ||
        !completed->is_boolean()) {
      return std::nullopt;
    }
    item.isCompleted = completed->get<bool>();
    payload.reminders.push_back(std::move(item));
  }
  if (!wholeNumber(root, "total", payload.total) || !text(root, "date", payload.date)) return std::nullopt;
  return payload;
}

}  // namespace with_nlohmann

void reportBytes(benchmark::State& state, std::size_t bytes) {
  // Lets the report show throughput in bytes per second next to the time.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void BM_DecodeRecords_Ours_InPlace(benchmark::State& state) {
  const std::string& bytes = documentWithSlack();
  for (auto _ : state) {
    DecodeResult<WidgetRemindersPayload> result = decodeRemindersPayload(bytes);
    if (!result.ok()) state.SkipWithError(result.error().describe().c_str());
    benchmark::DoNotOptimize(result);
  }
  reportBytes(state, bytes.size());
}
BENCHMARK(BM_DecodeRecords_Ours_InPlace)->Unit(benchmark::kMillisecond);

void BM_DecodeRecords_Ours_Copied(benchmark::State& state) {
  // The view covers the bytes of document(), which has no reserved slack, unlike the in-place
  // case.
  const std::string_view bytes = document();
  for (auto _ : state) {
    DecodeResult<WidgetRemindersPayload> result = decodeRemindersPayload(bytes);
    if (!result.ok()) state.SkipWithError(result.error().describe().c_str());
    benchmark::DoNotOptimize(result);
  }
  reportBytes(state, bytes.size());
}
BENCHMARK(BM_DecodeRecords_Ours_Copied)->Unit(benchmark::kMillisecond);

void BM_DecodeRecords_Nlohmann(benchmark::State& state) {
  const std::string& bytes = document();
  for (auto _ : state) {
    std::optional<WidgetRemindersPayload> result = with_nlohmann::decode(bytes);
    if (!result) state.SkipWithError("nlohmann refused the document");
    benchmark::DoNotOptimize(result);
  }
  reportBytes(state, bytes.size());
}
BENCHMARK(BM_DecodeRecords_Nlohmann)->Unit(benchmark::kMillisecond);

// A new parser each time, as every decode makes one: the floor under our decoder.
void BM_SimdjsonParseOnly(benchmark::State& state) {
  const std::string& bytes = documentWithSlack();
  for (auto _ : state) {
    // Constructed inside the loop, so the parser's own allocation is timed in each iteration.
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    // simdjson's parse of a std::string copies it into a padded buffer when its spare capacity is
    // below the library's padding. The reserved slack is what decides that here.
    if (parser.parse(bytes).get(root)) state.SkipWithError("simdjson refused the document");
    benchmark::DoNotOptimize(root);
  }
  reportBytes(state, bytes.size());
}
BENCHMARK(BM_SimdjsonParseOnly)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace olvero

// Defines main, which runs every benchmark registered above.
BENCHMARK_MAIN();
