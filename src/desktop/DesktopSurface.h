#pragma once

#include <optional>
#include <string>

namespace olvero {

// How the session lets a widget window live on the desktop.
enum class DesktopSurface {
  layerShell,   // Wayland with the layer-shell protocol: a surface on the bottom layer
  x11,          // X11 (or XWayland): window-manager hints, and a shape where nothing composites
  shellWindow,  // GNOME Shell with the project's extension: a toplevel the shell stacks and places
  plainWindow,  // Wayland without either: an undecorated window, nothing more
};

// What the session offers, as found before the toolkit connects.
struct SessionOffer {
  bool wayland = false;         // a Wayland compositor answers
  bool layerShell = false;      // it offers the layer shell
  bool gnomeShell = false;      // it is GNOME's (mutter)
  bool shellExtension = false;  // the host was started by the project's GNOME Shell extension
  bool xwayland = false;        // an X server (XWayland) is there beside it
  // The running shell has the extension enabled, and it starts a host of its own.
  bool shellExtensionEnabled = false;
};

struct SurfaceChoice {
  DesktopSurface surface = DesktopSurface::x11;
  // Connect to the X server even though a Wayland compositor answers.
  bool throughXWayland = false;
  // What the host says once on stderr about the choice, when it is less than the best.
  std::optional<std::string> note;
  // Another host is the session's (the one the GNOME Shell extension starts): this one ends,
  // having said so in `note`. The session's autostart entry would otherwise win the race to the
  // bus and show the widgets through XWayland, and the extension's host would hand over to it.
  bool leave = false;
  bool operator==(const SurfaceChoice&) const = default;
};

// The best the session offers: the layer shell, else the extension's placement (or leaving the
// session to the extension's own host when it runs one), else X11's
// desktop type through XWayland (on the desktop layer, out of switchers, placed, clicks without
// focus), else a plain window that the compositor stacks and places as it likes.
SurfaceChoice chooseDesktopSurface(const SessionOffer& offer);

// The line that tells a GNOME user how to get the full behaviour.
std::string shellExtensionAdvice();

}  // namespace olvero
