/*
 * Reads the /proc/self/exe link and returns its folder, or an empty path on failure.
 */
#include "host/ExecutableFolder.h"

#include <system_error>

namespace olvero {

std::filesystem::path executableFolder() {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : executable.parent_path();
}

}  // namespace olvero
