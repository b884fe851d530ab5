#pragma once

#include "desktop/DesktopModuleApi.h"

namespace olvero {

// `olvero-widgets desktop`: one host per session, as an application on the session bus.
// A second start hands its request to the first (which places and reloads its widgets anew)
// and exits. The running host exports the action `reload` (a kind, or "" for all), the stand-in
// of the platform's reload call, and a Status method returning its status document.
// A failure to start is returned, not printed.
DesktopAnswer runDesktopHost(const DesktopHostOptions& options);

}  // namespace olvero
