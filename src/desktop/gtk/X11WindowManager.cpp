/*
 * Reads the X11 window manager's name through the check-window handshake, with every request
 * inside an X error trap, so a check window destroyed between reads gives nothing rather than an X
 * error.
 */
#include "desktop/gtk/X11WindowManager.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include <vector>

#include "desktop/gtk/X11Property.h"

namespace olvero {
namespace {

std::optional<Window> checkWindow(Display* display, Window window) {
  const std::vector<unsigned long> check =
      readX11Longs(display, window, XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False), XA_WINDOW);
  // A missing property, or one of another type, gives an empty list and so no window.
  if (check.empty()) return std::nullopt;
  return static_cast<Window>(check.front());
}

}  // namespace

std::optional<std::string> x11WindowManagerName(GdkDisplay* display) {
  if (!GDK_IS_X11_DISPLAY(display)) return std::nullopt;
  Display* xdisplay = gdk_x11_display_get_xdisplay(display);
  // The check window may go between the reads, with its window manager.
  gdk_x11_display_error_trap_push(display);
  std::optional<std::string> name;
  const std::optional<Window> check = checkWindow(xdisplay, DefaultRootWindow(xdisplay));
  // The check window must name itself in its own _NET_SUPPORTING_WM_CHECK; a stale one left on the
  // root fails here, and the result is nullopt.
  if (check && checkWindow(xdisplay, *check) == check) {
    if (const auto property = readX11Property(xdisplay, *check, XInternAtom(xdisplay, "_NET_WM_NAME", False),
                                              XInternAtom(xdisplay, "UTF8_STRING", False))) {
      name.emplace(reinterpret_cast<const char*>(property->data.get()), property->items);
    }
  }
  gdk_x11_display_error_trap_pop_ignored(display);
  return name;
}

}  // namespace olvero
