#pragma once

#include "desktop/DesktopModuleApi.h"

namespace olvero {

// `desktop doctor`: what the session offers the host (the display server, a compositor, layer
// shell, the desktop portal, a handler for the widgets' links, monitors and placements) and what
// the host does about each, one line a subject.
DesktopAnswer diagnoseSession(const DesktopHostOptions& options);

}  // namespace olvero
