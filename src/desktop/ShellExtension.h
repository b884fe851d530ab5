#pragma once

namespace olvero {

// The GNOME Shell extension that shows the host's windows as desktop widgets (GNOME offers no
// layer shell): its identifier, which names its folder under share/gnome-shell/extensions, and
// the variable it sets for the host it starts, which then leaves stacking and placement to it.
inline constexpr char kShellExtensionUuid[] = "desktop-widgets@olvero.app";
inline constexpr char kShellExtensionVariable[] = "OLVERO_WIDGETS_GNOME_SHELL";
// Where it says, on the shell's connection to the session bus, that it moved a dragged window:
// the signal `Moved` (its name on the bus, and x and y in points from its monitor's corner); and
// the monitors' work areas, which GDK does not know on Wayland: the signal `WorkAreas` (for each
// monitor its corner in mutter's layout, and its work area in points from that corner).
inline constexpr char kShellBusName[] = "org.gnome.Shell";
inline constexpr char kShellExtensionObjectPath[] = "/app/olvero/Widgets/Shell";
inline constexpr char kShellExtensionInterface[] = "app.olvero.Widgets.Shell";

}  // namespace olvero
