/*
 * Exposes the control commands to a loading program as a versioned table of function pointers.
 * Each pointer is wrapped so that a std::exception becomes a failed answer carrying its message
 * instead of crossing the C boundary.
 */
#include <exception>

#include "desktop/ControlModuleApi.h"
#include "desktop/control/HostControl.h"
#include "desktop/control/ShellExtensionSetup.h"

namespace olvero {
namespace {

// Nothing is thrown across the module's edge.
template <class Function, class Argument>
DesktopAnswer guarded(Function function, const Argument& argument) {
  try {
    return function(argument);
  } catch (const std::exception& error) {
    return {.status = 1, .out = {}, .err = error.what()};
  }
}

DesktopAnswer reloadEntry(const std::string& kind) { return guarded(reloadRunningHost, kind); }
DesktopAnswer statusEntry(bool json) { return guarded(runningHostStatus, json); }
DesktopAnswer installShellExtensionEntry(const std::vector<std::filesystem::path>& shipped) {
  return guarded(installShellExtension, shipped);
}

constexpr ControlModuleApi kApi{kControlModuleVersion, reloadEntry, statusEntry, installShellExtensionEntry};

}  // namespace
}  // namespace olvero

// Unmangled and exported so a loader can find it by name. The table has static storage, so the
// pointer lives as long as the module.
extern "C" __attribute__((visibility("default"))) const olvero::ControlModuleApi* olvero_control_module() {
  return &olvero::kApi;
}
