#pragma once

namespace olvero {

// The GNOME Shell extension that shows the host's windows as desktop widgets (GNOME offers no
// layer shell): its identifier, which names its folder under share/gnome-shell/extensions, and
// the variable it sets for the host it starts, which then leaves stacking and placement to it.
inline constexpr char kShellExtensionUuid[] = "desktop-widgets@olvero.app";
inline constexpr char kShellExtensionVariable[] = "OLVERO_WIDGETS_GNOME_SHELL";

}  // namespace olvero
