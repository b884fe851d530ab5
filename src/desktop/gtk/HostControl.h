#pragma once

#include <string>

#include "desktop/DesktopModuleApi.h"

namespace olvero {

// The other side of the running host, over the session bus: `reload [--kind KIND]` activates
// its `reload` action; `desktop status` calls its Status method.
DesktopAnswer reloadRunningHost(const std::string& kind);
DesktopAnswer runningHostStatus(bool json);

}  // namespace olvero
