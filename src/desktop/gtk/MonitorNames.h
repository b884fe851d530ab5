#pragma once

#include <gtk/gtk.h>

#include <optional>
#include <vector>

#include "desktop/MutterDisplayState.h"
#include "desktop/MutterMonitorNames.h"

namespace olvero {

// The names of the display's monitors, in GDK's order. In a GNOME session (`mutter` given) the
// names Mutter gives them (see mutterMonitorNames), the same natively and through XWayland;
// elsewhere, and for a monitor mutter does not know, the toolkit's own: its connector (see
// MonitorConnector.h) and its identity (see GdkMonitorIdentity.h).
std::vector<MonitorName> monitorNames(GdkDisplay* display, const std::optional<MutterDisplayState>& mutter);

}  // namespace olvero
