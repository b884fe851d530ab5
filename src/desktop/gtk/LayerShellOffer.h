#pragma once

#include <gdk/gdk.h>

#include "desktop/DesktopSurface.h"

namespace olvero {

// Whether the session's Wayland compositor offers the layer-shell protocol (false on X11).
// Asked of the compositor's registry, without a word on stderr: gtk-layer-shell's own check
// prints a warning when the answer is no, and the host says that itself, once.
bool compositorOffersLayerShell(GdkDisplay* display);

// What the session offers, asked before the toolkit connects (which then connects to the X
// server instead, when the choice says so): a connection of its own to the Wayland compositor
// for its globals, and the environment. A host the GNOME Shell extension started is not probed:
// its one connection is the socket the shell gave it.
SessionOffer sessionOfferBeforeToolkit();

}  // namespace olvero
