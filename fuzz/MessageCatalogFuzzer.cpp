// readMessageCatalog on arbitrary bytes, and every catalog it accepts put to use: each plural
// key shown for counts that reach every form, and the table written as JSON, as `list --json`
// and `view` write the texts. Besides crashes, a finding is an accepted catalog whose texts
// cannot be written as JSON (not UTF-8), which ended those commands.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>
#include <variant>

#include "platform/views/LocalizationTable.h"
#include "platform/views/LocalizedStringKey.h"
#include "platform/views/MessageCatalog.h"

namespace {

constexpr std::int64_t kCounts[] = {0, 1, 2, 3, 5, 11, 21, 101, 1'000'000, INT64_MIN, INT64_MAX};

// `before` + count + `after`, as the views build a counted key ("+%lld more").
olvero::LocalizedStringKey countedKey(std::string_view key, std::int64_t count) {
  const std::size_t at = key.find("%lld");
  const std::string_view before = key.substr(0, at);
  const std::string_view after = at == std::string_view::npos ? std::string_view() : key.substr(at + 4);
  olvero::LocalizedStringKey::StringInterpolation interpolation(before.size() + after.size(), 1);
  interpolation.appendLiteral(before);
  interpolation.appendInterpolation(count, "%lld");
  interpolation.appendLiteral(after);
  return olvero::LocalizedStringKey(std::move(interpolation));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto read = olvero::readMessageCatalog(std::string_view(reinterpret_cast<const char*>(data), size));
  const auto* table = std::get_if<olvero::LocalizationTable>(&read);
  if (table == nullptr) return 0;
  // A key may have a plain and a plural translation both: each kind has its own object.
  nlohmann::json shown = {{"formats", nlohmann::json::object()}, {"plurals", nlohmann::json::object()}};
  for (const auto& [key, format] : table->formats) {
    shown["formats"][key] = olvero::localizedString(olvero::LocalizedStringKey(key), *table);
  }
  for (const auto& [key, forms] : table->pluralFormats) {
    for (const std::int64_t count : kCounts) {
      shown["plurals"][key].push_back(olvero::localizedString(countedKey(key, count), *table));
    }
  }
  try {
    (void)shown.dump();
  } catch (const nlohmann::json::exception& error) {
    std::fprintf(stderr, "an accepted catalog's texts cannot be written as JSON: %s\n", error.what());
    std::abort();
  }
  return 0;
}
