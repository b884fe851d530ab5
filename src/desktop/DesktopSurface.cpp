/*
 * Picks how widget windows live on the desktop from what the session offers, in a fixed order of
 * preference. It also writes the note the host prints when the choice falls short of the best.
 */
#include "desktop/DesktopSurface.h"

#include "desktop/ShellExtension.h"

namespace olvero {

std::string shellExtensionAdvice() {
  return std::string(
             "for widgets placed in the work area, sharp at every scale and clickable above the desktop "
             "icons, run `olvero-widgets desktop install-gnome-extension` (or `gnome-extensions enable ") +
         kShellExtensionUuid + "`) and log in again";
}

SurfaceChoice chooseDesktopSurface(const SessionOffer& offer) {
  // Without Wayland the host uses X11 directly with no note, since nothing better is offered.
  if (!offer.wayland) return {.surface = DesktopSurface::x11, .throughXWayland = false, .note = std::nullopt};
  if (offer.shellExtension) {
    return {.surface = DesktopSurface::shellWindow, .throughXWayland = false, .note = std::nullopt};
  }
  // This is checked after shellExtension, so a host the extension started keeps the shell window,
  // while any other host under an enabled extension leaves.
  if (offer.gnomeShell && offer.shellExtensionEnabled) {
    return {.surface = DesktopSurface::shellWindow,
            .throughXWayland = false,
            .note = std::string("the GNOME Shell extension ") + kShellExtensionUuid +
                    " starts the widgets' host in this session: this one leaves it to that one",
            .leave = true};
  }
  if (offer.layerShell) return {.surface = DesktopSurface::layerShell, .throughXWayland = false, .note = std::nullopt};
  const std::string compositor = offer.gnomeShell ? "GNOME Shell" : "this Wayland compositor";
  if (offer.xwayland) {
    std::string note = compositor +
                       " offers no layer shell: the widgets are X11 desktop windows through XWayland (below other "
                       "windows, out of the switcher, clicked without focus)";
    // Only under GNOME Shell is the install advice appended; other compositors get only the
    // explanation.
    if (offer.gnomeShell) note += "; " + shellExtensionAdvice();
    return {.surface = DesktopSurface::x11, .throughXWayland = true, .note = note};
  }
  // The last resort: no layer shell, no XWayland, and not the extension's host.
  std::string note = compositor +
                     " offers no layer shell and no XWayland: the widgets are plain undecorated windows, which the "
                     "compositor may stack, move and list like any other";
  if (offer.gnomeShell) note += "; " + shellExtensionAdvice();
  return {.surface = DesktopSurface::plainWindow, .throughXWayland = false, .note = note};
}

}  // namespace olvero
