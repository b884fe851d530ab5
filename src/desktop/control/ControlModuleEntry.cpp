#include <exception>

#include "desktop/ControlModuleApi.h"
#include "desktop/control/HostControl.h"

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

constexpr ControlModuleApi kApi{kControlModuleVersion, reloadEntry, statusEntry};

}  // namespace
}  // namespace olvero

extern "C" __attribute__((visibility("default"))) const olvero::ControlModuleApi* olvero_control_module() {
  return &olvero::kApi;
}
