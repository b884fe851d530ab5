#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "desktop/MutterDisplayState.h"
#include "platform/layout/Geometry.h"

namespace olvero {

// One of the toolkit's monitors, as GDK gives it.
struct ToolkitMonitor {
  // The connector the toolkit found: "Meta-0" natively (through xdg-output), "XWAYLAND0" through
  // XWayland; empty when it found none.
  std::string connector;
  Rect area;      // gdk_monitor_get_geometry, in the toolkit's pixels
  int scale = 1;  // gdk_monitor_get_scale_factor
};

enum class ToolkitDisplay { wayland, x11 };

// The names of a monitor placements can use (see MonitorIdentity.h), and whether it is the
// primary one.
struct MonitorName {
  std::string connector;
  std::string identity;  // empty when the display offers none
  bool isPrimary = false;
  bool operator==(const MonitorName&) const = default;
};

// Mutter's names for the toolkit's monitors, in their order; nothing for one that is none of
// mutter's (the toolkit's own names stand then). A monitor whose connector is one of mutter's
// is that one (natively, always). Otherwise (XWayland) it is the one whose logical monitor has
// its area: XWayland lays out its outputs as mutter's layout does, and an X11 toolkit drawing
// at a scale (GDK's window scale, set from mutter's under GNOME) divides that by its scale; a
// Wayland toolkit takes the area xdg-output gives, the layout's too. A logical monitor's area
// is its monitor's mode, turned a quarter by an odd transform, divided by its scale in the
// logical layout only. Monitors that mirror each other share a logical monitor: the toolkit's
// monitors of that area take them in mutter's order.
std::vector<std::optional<MonitorName>> mutterMonitorNames(std::span<const ToolkitMonitor> monitors,
                                                           ToolkitDisplay display, const MutterDisplayState& state);

}  // namespace olvero
