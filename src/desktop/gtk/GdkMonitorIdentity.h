#pragma once

#include <gtk/gtk.h>

#include <string>

namespace olvero {

// The stable identity of a monitor (see MonitorIdentity.h), empty when the display offers none.
// On X11 it comes from the EDID the display gives its RandR output, since GTK 3 offers only
// the connector there; on Wayland from the make and model the compositor gives the output,
// which GTK 3 passes on without a serial number.
std::string monitorIdentity(GdkMonitor* monitor);

}  // namespace olvero
