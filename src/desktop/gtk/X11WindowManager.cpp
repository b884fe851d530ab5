#include "desktop/gtk/X11WindowManager.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include <memory>
#include <utility>

namespace olvero {
namespace {

struct XFreeData {
  void operator()(unsigned char* data) const { XFree(data); }
};
using XData = std::unique_ptr<unsigned char, XFreeData>;

// A property of `window` of `type` and 8 or 32 bits per item, as Xlib returns it; nothing when the
// window or the property is not there or has another type.
struct Property {
  XData data;
  unsigned long items = 0;
};

std::optional<Property> readProperty(Display* display, Window window, const char* name, Atom type) {
  Atom actualType = None;
  int format = 0;
  unsigned long items = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False, type,
                                        &actualType, &format, &items, &after, &data);
  XData owned(data);
  if (status != Success || actualType != type || items == 0 || !owned) return std::nullopt;
  return Property{std::move(owned), items};
}

std::optional<Window> checkWindow(Display* display, Window window) {
  const auto property = readProperty(display, window, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
  if (!property) return std::nullopt;
  // Xlib hands 32-bit items over as longs.
  return static_cast<Window>(*reinterpret_cast<const unsigned long*>(property->data.get()));
}

}  // namespace

std::optional<std::string> x11WindowManagerName(GdkDisplay* display) {
  if (!GDK_IS_X11_DISPLAY(display)) return std::nullopt;
  Display* xdisplay = gdk_x11_display_get_xdisplay(display);
  // The check window may go between the reads, with its window manager.
  gdk_x11_display_error_trap_push(display);
  std::optional<std::string> name;
  const std::optional<Window> check = checkWindow(xdisplay, DefaultRootWindow(xdisplay));
  if (check && checkWindow(xdisplay, *check) == check) {
    if (const auto property =
            readProperty(xdisplay, *check, "_NET_WM_NAME", XInternAtom(xdisplay, "UTF8_STRING", False))) {
      name.emplace(reinterpret_cast<const char*>(property->data.get()), property->items);
    }
  }
  gdk_x11_display_error_trap_pop_ignored(display);
  return name;
}

}  // namespace olvero
