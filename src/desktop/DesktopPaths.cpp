/*
 * Builds the lock file and placement file paths from the XDG variables and HOME, using a variable
 * only when it is set to an absolute path.
 */
#include "desktop/DesktopPaths.h"

#include <cstdlib>

namespace olvero {

std::optional<std::filesystem::path> desktopHostLockPath() {
  constexpr char kName[] = "olvero-widgets-desktop.lock";
  // An unset, empty or relative value is skipped, and the next candidate is tried.
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/') {
    return std::filesystem::path(runtime) / kName;
  }
  if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache == '/') {
    return std::filesystem::path(cache) / kName;
  }
  if (const char* home = std::getenv("HOME"); home && *home == '/') {
    return std::filesystem::path(home) / ".cache" / kName;
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> placementFilePath() {
  std::filesystem::path config;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') {
    config = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home == '/') {
    config = std::filesystem::path(home) / ".config";
  } else {
    // Neither XDG_CONFIG_HOME nor HOME is usable, so there is no path.
    return std::nullopt;
  }
  return config / "olvero-widgets" / "desktop.ini";
}

}  // namespace olvero
