#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace olvero::testing {

// A whole file's bytes, or nothing when it cannot be opened.
std::optional<std::string> readFileIfPresent(const std::filesystem::path& file);
// A whole file's bytes; an empty string when it cannot be opened.
std::string readFile(const std::filesystem::path& file);
// Replaces the file's contents with `bytes`.
void writeFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace olvero::testing
