/*
 * Whole-file read and write helpers in binary mode, so bytes pass through unchanged. `readFile`
 * folds a missing file into an empty string, where `readFileIfPresent` keeps the difference.
 */
#include "support/FileBytes.h"

#include <fstream>
#include <iterator>

namespace olvero::testing {

std::optional<std::string> readFileIfPresent(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string readFile(const std::filesystem::path& file) { return readFileIfPresent(file).value_or(""); }

void writeFile(const std::filesystem::path& file, std::string_view bytes) {
  // The temporary stream truncates the old contents and is closed at the end of the statement.
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace olvero::testing
