#pragma once

#include <glib.h>

#include <optional>
#include <string>
#include <vector>

namespace olvero {

// What Mutter's display configuration (GetCurrentState of org.gnome.Mutter.DisplayConfig on the
// session bus) says of the monitors of a GNOME session: the one source that names them alike
// whether a client is on Wayland or on XWayland, which shows them as XWAYLAND0, XWAYLAND1 ...
// without their EDID.
struct MutterDisplayState {
  // A monitor plugged in: its connector ("DP-1", "Meta-0" for a virtual one), what mutter read
  // from its EDID ("unknown" where it read none), and its current mode's size in pixels.
  struct Monitor {
    std::string connector;
    std::string vendor;
    std::string product;
    std::string serial;
    int width = 0;
    int height = 0;
    bool operator==(const Monitor&) const = default;
  };
  // A place in the layout: its top-left corner in the layout's coordinates, its scale, its
  // rotation (mutter's transform: odd values turn it a quarter), and the connectors of the
  // monitors that show it (more than one when they mirror each other).
  struct LogicalMonitor {
    int x = 0;
    int y = 0;
    double scale = 1;
    unsigned transform = 0;
    bool primary = false;
    std::vector<std::string> connectors;
    bool operator==(const LogicalMonitor&) const = default;
  };

  std::vector<Monitor> monitors;
  std::vector<LogicalMonitor> logicalMonitors;
  // Mutter's logical layout (fractional scaling on): the layout counts logical pixels, a
  // monitor's mode divided by its scale; else the physical layout, which counts the modes'
  // pixels whatever the scale.
  bool logicalLayout = false;
  bool operator==(const MutterDisplayState&) const = default;
};

// The state in a reply to GetCurrentState, of type
// (ua((ssss)a(siiddada{sv})a{sv})a(iiduba(ssss)a{sv})a{sv}); nothing for another type.
std::optional<MutterDisplayState> mutterDisplayState(GVariant* reply);

}  // namespace olvero
