/*
 * Finds the SQLite file for a suite. A file fixed by the host serves every suite; otherwise the
 * file is the suite's folder below a data home taken from the environment.
 */
#include "platform/defaults/DefaultsLocation.h"

#include <cstdlib>

namespace olvero {
namespace {

constexpr std::string_view kDatabaseName = "defaults.sqlite";

bool isPlainComponent(std::string_view name) {
  // The two-character view holds '/' and a NUL byte, so a name containing either one is refused.
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

// An environment variable that names an absolute folder, or nothing.
std::optional<std::filesystem::path> absoluteFolderFrom(const char* variable) {
  const char* value = std::getenv(variable);
  if (value == nullptr || *value == '\0') return std::nullopt;
  std::filesystem::path folder(value);
  if (!folder.is_absolute()) return std::nullopt;
  return folder;
}

}  // namespace

std::optional<std::filesystem::path> DefaultsLocation::databaseFor(std::string_view suite) const {
  // The suite name is checked even when a host file is set, so a bad suite name fails either way.
  if (!isPlainComponent(suite)) return std::nullopt;
  if (file) return *file;
  if (dataHome.empty()) return std::nullopt;
  return dataHome / suite / kDatabaseName;
}

DefaultsLocation DefaultsLocation::fromEnvironment() {
  if (auto xdgDataHome = absoluteFolderFrom("XDG_DATA_HOME")) return {std::nullopt, *xdgDataHome};
  if (auto home = absoluteFolderFrom("HOME")) return {std::nullopt, *home / ".local" / "share"};
  return {};
}

DefaultsLocation DefaultsLocation::atFile(std::filesystem::path file) { return {std::move(file), {}}; }

}  // namespace olvero
