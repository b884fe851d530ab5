// parseSourcesFile on arbitrary text, as a hand-edited sources.ini may hold anything. Besides
// crashes, a finding is an error that names neither a line nor a group (its printers escape
// what it quotes), or sources that break what the rest of `sync` relies on: a name that holds
// the ':' that ends it in the ids of its tasks, or a file source without an absolute path.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

#include "tasks/SourcesFile.h"

namespace {

[[noreturn]] void fault(const char* what, const std::string& text) {
  std::fprintf(stderr, "%s: '%s'\n", what, text.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The home folder is given on every other input, as HOME may be unset.
  const auto home = size % 2 == 0 ? std::optional<std::filesystem::path>("/home/me") : std::nullopt;
  const auto parsed = olvero::parseSourcesFile(text, "/config/olvero-widgets", home);
  if (const auto* error = std::get_if<std::string>(&parsed)) {
    if (!error->starts_with("line ") && !error->starts_with("[")) fault("an error that names no place", *error);
    return 0;
  }
  for (const olvero::SourceConfig& source : std::get<olvero::SourcesConfig>(parsed).sources) {
    if (source.name.find(':') != std::string::npos) fault("a source's name", source.name);
    if (source.type != olvero::SourceType::eds && !source.path.is_absolute()) {
      fault("a relative path", source.path.string());
    }
  }
  return 0;
}
