#include "host/DesktopModule.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <system_error>

#include "desktop/DesktopPaths.h"
#include "host/CommandError.h"

#ifndef OLVERO_DESKTOP_MODULE_NAME
#define OLVERO_DESKTOP_MODULE_NAME "olvero-widgets-desktop.so"
#endif
#ifndef OLVERO_RENDER_MODULE_INSTALL_DIR
#define OLVERO_RENDER_MODULE_INSTALL_DIR "lib/olvero-widgets"
#endif

namespace olvero {
namespace {

// Where the module is looked for, as for the renderer's: beside the executable, in the
// installed library folder relative to it, where the build put it.
std::vector<std::filesystem::path> candidates() {
  std::vector<std::filesystem::path> found;
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    found.push_back(executable.parent_path() / OLVERO_DESKTOP_MODULE_NAME);
    found.push_back(executable.parent_path().parent_path() / OLVERO_RENDER_MODULE_INSTALL_DIR /
                    OLVERO_DESKTOP_MODULE_NAME);
  }
#ifdef OLVERO_DESKTOP_MODULE_BUILD_PATH
  found.emplace_back(OLVERO_DESKTOP_MODULE_BUILD_PATH);
#endif
  return found;
}

const DesktopModuleApi* tryLoad(const std::filesystem::path& path, std::string& reasons) {
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return nullptr;
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    reasons += "; " + std::string(dlerror());
    return nullptr;
  }
  const auto entry = reinterpret_cast<DesktopModuleEntry>(dlsym(handle, kDesktopModuleSymbol));
  const DesktopModuleApi* api = entry ? entry() : nullptr;
  if (!api || api->version != kDesktopModuleVersion || !api->runHost || !api->reload || !api->status || !api->doctor ||
      !api->gallery) {
    reasons += "; " + path.string() + " is not a desktop module of this version";
    return nullptr;
  }
  return api;
}

}  // namespace

const DesktopModuleApi& desktopModule() {
  static const DesktopModuleApi& module = []() -> const DesktopModuleApi& {
    std::string looked;
    std::string reasons;
    for (const std::filesystem::path& candidate : candidates()) {
      if (const DesktopModuleApi* api = tryLoad(candidate, reasons)) return *api;
      looked += (looked.empty() ? "" : ", ") + candidate.string();
    }
    throw CommandError("cannot run the desktop host: no desktop module (looked for " + looked + ")" + reasons);
  }();
  return module;
}

bool desktopHostMayRun() {
  const int file = open(desktopHostLockPath().c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return false;
  // A host holds a shared lock: an exclusive one is then refused.
  const bool held = flock(file, LOCK_EX | LOCK_NB) != 0;
  close(file);
  return held;
}

}  // namespace olvero
