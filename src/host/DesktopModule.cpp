/*
 * Loads the desktop host's module and the control module the first time each is needed, trying
 * candidate paths in order. A module is accepted only when its API table has the expected version
 * and every entry point is set. Function-local statics keep the loaded tables for the whole
 * process.
 */
#include "host/DesktopModule.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "desktop/DesktopHostLock.h"
#include "desktop/DesktopPaths.h"
#include "host/LoadableModule.h"

// The build defines these (see src/host/CMakeLists.txt); the defaults serve a build that does
// not.
#ifndef OLVERO_DESKTOP_MODULE_NAME
#define OLVERO_DESKTOP_MODULE_NAME "olvero-widgets-desktop.so"
#endif
#ifndef OLVERO_DESKTOP_MODULE_BUILD_PATH
// An empty build path adds no build-tree candidate to moduleCandidates.
#define OLVERO_DESKTOP_MODULE_BUILD_PATH ""
#endif
#ifndef OLVERO_CONTROL_MODULE_NAME
#define OLVERO_CONTROL_MODULE_NAME "olvero-widgets-control.so"
#endif
#ifndef OLVERO_CONTROL_MODULE_BUILD_PATH
#define OLVERO_CONTROL_MODULE_BUILD_PATH ""
#endif

namespace olvero {
namespace {

// The version must match exactly and runHost, doctor and gallery must all be non-null.
bool usable(const DesktopModuleApi& api) {
  return api.version == kDesktopModuleVersion && api.runHost && api.doctor && api.gallery;
}

bool usableControl(const ControlModuleApi& api) {
  return api.version == kControlModuleVersion && api.reload && api.status && api.installShellExtension;
}

}  // namespace

const DesktopModuleApi& desktopModule() {
  // If loadModule throws, the static stays uninitialized and the next call tries again.
  static const DesktopModuleApi& module =
      loadModule(moduleCandidates(OLVERO_DESKTOP_MODULE_NAME, OLVERO_DESKTOP_MODULE_BUILD_PATH), kDesktopModuleSymbol,
                 usable, "desktop", "cannot run the desktop host");
  return module;
}

const ControlModuleApi& controlModule() {
  // The variable is read on every call, but only the call that first loads successfully uses it.
  const char* named = std::getenv(kControlModuleVariable);
  static const ControlModuleApi& module =
      loadModule(named && *named ? std::vector<std::filesystem::path>{named}
                                 : moduleCandidates(OLVERO_CONTROL_MODULE_NAME, OLVERO_CONTROL_MODULE_BUILD_PATH),
                 kControlModuleSymbol, usableControl, "control", "cannot reach the desktop host");
  return module;
}

// Checks only whether the lock is held, without loading either module.
bool desktopHostMayRun() { return desktopHostLockHeld(desktopHostLockPath()); }

}  // namespace olvero
