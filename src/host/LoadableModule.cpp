#include "host/LoadableModule.h"

#include <dlfcn.h>

#include <system_error>

#include "host/ExecutableFolder.h"

// The build defines this (see src/host/CMakeLists.txt); the default serves a build that does not.
#ifndef OLVERO_MODULE_INSTALL_DIR
#define OLVERO_MODULE_INSTALL_DIR "lib/olvero-widgets"
#endif

namespace olvero {

std::vector<std::filesystem::path> moduleCandidates(std::string_view fileName, std::string_view buildPath) {
  std::vector<std::filesystem::path> candidates;
  if (const std::filesystem::path folder = executableFolder(); !folder.empty()) {
    candidates.push_back(folder / fileName);
    candidates.push_back(folder.parent_path() / OLVERO_MODULE_INSTALL_DIR / fileName);
  }
  if (!buildPath.empty()) candidates.emplace_back(buildPath);
  return candidates;
}

void* openModule(const std::filesystem::path& path, std::string& reasons) {
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return nullptr;
  // Bound lazily, as programs are: binding every symbol of the toolkit's seventy libraries up
  // front cost the desktop host a quarter of its start-up, for functions it never calls.
  void* module = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (!module) reasons.append("; ").append(dlerror());
  return module;
}

void* moduleSymbol(void* module, const char* name) { return dlsym(module, name); }

}  // namespace olvero
