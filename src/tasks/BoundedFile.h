#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace olvero {

// The most a source file (and sources.ini) may hold, as for every other input of the tool.
inline constexpr std::uintmax_t kMostSourceFileBytes = 16u << 20;

// A file's bytes, or why there are none ("No such file or directory", "not a file", "larger
// than 16 MiB, ..."). Opened once and measured through the descriptor, so that a file renamed
// over in between is never half of each.
struct BoundedFile {
  std::optional<std::string> bytes{};
  std::string error{};
};
BoundedFile readBoundedFile(const std::filesystem::path& file);

}  // namespace olvero
