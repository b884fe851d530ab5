#pragma once

#include <gdk/gdk.h>

namespace olvero {

// Whether the session's Wayland compositor offers the layer-shell protocol (false on X11).
// Asked of the compositor's registry, without a word on stderr: gtk-layer-shell's own check
// prints a warning when the answer is no, and the host says that itself, once.
bool compositorOffersLayerShell(GdkDisplay* display);

}  // namespace olvero
