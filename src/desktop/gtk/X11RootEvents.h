#pragma once

#include <gdk/gdk.h>

namespace olvero {

// Adds `mask` (Xlib's event mask bits) to the events this client selects on the X11 root window,
// keeping what the display selects there already, which a plain selection would replace. The
// events reach only a filter on every event (gdk_window_add_filter with no window): GDK's filters
// of a window see the events it is named in, and a child's events name the child.
void selectRootEvents(GdkDisplay* display, long mask);

}  // namespace olvero
