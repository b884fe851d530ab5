#pragma once

#include <string>

#include "desktop/DesktopModuleApi.h"

namespace olvero {

// The other side of the running host, over the session bus: `reload [--kind KIND]` activates
// its `reload` action; `desktop status` calls its Status method.
// Whether this session has a bus to ask. Without one GIO would start a bus of its own through
// dbus-launch, and leave it running, only to learn that nothing is on it.
bool sessionBusExists();

DesktopAnswer reloadRunningHost(const std::string& kind);
DesktopAnswer runningHostStatus(bool json);

}  // namespace olvero
