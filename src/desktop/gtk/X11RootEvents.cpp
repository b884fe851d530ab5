/*
 * Widens this client's root-window event selection, merging it with the existing mask.
 */
#include "desktop/gtk/X11RootEvents.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>

namespace olvero {

void selectRootEvents(GdkDisplay* display, long mask) {
  Display* xdisplay = gdk_x11_display_get_xdisplay(display);
  const Window root = DefaultRootWindow(xdisplay);
  gdk_x11_display_error_trap_push(display);
  XWindowAttributes attributes;
  // Selects only when some bit of mask is missing; a failed attribute read selects nothing.
  if (XGetWindowAttributes(xdisplay, root, &attributes) && (attributes.your_event_mask & mask) != mask) {
    XSelectInput(xdisplay, root, attributes.your_event_mask | mask);
  }
  gdk_x11_display_error_trap_pop_ignored(display);
}

}  // namespace olvero
