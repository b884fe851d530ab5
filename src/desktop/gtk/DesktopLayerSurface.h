#pragma once

#include <gtk/gtk.h>

#include "platform/layout/Geometry.h"

namespace olvero {

// Makes `window` a widget's layer surface: on the bottom layer, anchored to its monitor's
// top-left corner, without keyboard or exclusive zone, of the namespace KWin makes a desktop
// window (which Show Desktop leaves in place; it hides any other namespace's with the normal
// windows); other compositors only name the surface by it. A widget's own window and its
// stand-in are alike, so the compositor stacks and keeps them alike.
void makeDesktopLayerSurface(GtkWindow* window);

// Puts a desktop layer surface at `position`, points from its monitor's top-left corner.
void moveDesktopLayerSurface(GtkWindow* window, Point position);

}  // namespace olvero
