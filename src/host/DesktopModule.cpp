#include "host/DesktopModule.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "desktop/DesktopPaths.h"
#include "host/LoadableModule.h"

// The build defines these (see src/host/CMakeLists.txt); the defaults serve a build that does
// not.
#ifndef OLVERO_DESKTOP_MODULE_NAME
#define OLVERO_DESKTOP_MODULE_NAME "olvero-widgets-desktop.so"
#endif
#ifndef OLVERO_DESKTOP_MODULE_BUILD_PATH
#define OLVERO_DESKTOP_MODULE_BUILD_PATH ""
#endif

namespace olvero {
namespace {

bool usable(const DesktopModuleApi& api) {
  return api.version == kDesktopModuleVersion && api.runHost && api.reload && api.status && api.doctor && api.gallery;
}

}  // namespace

const DesktopModuleApi& desktopModule() {
  static const DesktopModuleApi& module =
      loadModule(moduleCandidates(OLVERO_DESKTOP_MODULE_NAME, OLVERO_DESKTOP_MODULE_BUILD_PATH), kDesktopModuleSymbol,
                 usable, "desktop", "cannot run the desktop host");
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
