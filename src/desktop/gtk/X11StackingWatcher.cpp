#include "desktop/gtk/X11StackingWatcher.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gdk/gdkx.h>

#include <algorithm>
#include <exception>
#include <iostream>
#include <memory>

#include "desktop/gtk/X11Property.h"
#include "desktop/gtk/X11RootEvents.h"

namespace olvero {
namespace {

Atom atom(GdkDisplay* display, const char* name) { return gdk_x11_get_xatom_by_name_for_display(display, name); }

// Whether the window manager takes `window` for a desktop window: the first type of its list
// that it knows is what it uses, and every window manager knows the desktop type.
bool isDesktopType(GdkDisplay* display, Window window) {
  const std::vector<unsigned long> types =
      readX11Longs(gdk_x11_display_get_xdisplay(display), window, atom(display, "_NET_WM_WINDOW_TYPE"), XA_ATOM);
  return !types.empty() && types.front() == atom(display, "_NET_WM_WINDOW_TYPE_DESKTOP");
}

std::vector<unsigned long> stackingList(GdkScreen* screen) {
  GdkDisplay* display = gdk_screen_get_display(screen);
  return readX11Longs(gdk_x11_display_get_xdisplay(display), GDK_WINDOW_XID(gdk_screen_get_root_window(screen)),
                      atom(display, "_NET_CLIENT_LIST_STACKING"), XA_WINDOW);
}

}  // namespace

RestackMethod x11RestackMethod(GdkScreen* screen) {
  return gdk_x11_screen_supports_net_wm_hint(screen, gdk_atom_intern_static_string("_NET_RESTACK_WINDOW"))
             ? RestackMethod::restackWindow
             : RestackMethod::raiseWithUserTime;
}

std::vector<StackedWindow> x11Stacking(GdkScreen* screen, const std::vector<std::uint64_t>& ours) {
  GdkDisplay* display = gdk_screen_get_display(screen);
  std::vector<StackedWindow> stacking;
  // A window may go between the list's reading and its own: its properties then read as none.
  gdk_x11_display_error_trap_push(display);
  for (const unsigned long window : stackingList(screen)) {
    const bool isOurs = std::find(ours.begin(), ours.end(), window) != ours.end();
    stacking.push_back({.id = window, .ours = isOurs, .desktop = !isOurs && isDesktopType(display, window)});
  }
  gdk_x11_display_error_trap_pop_ignored(display);
  return stacking;
}

std::vector<std::string> x11DesktopWindowClasses(GdkScreen* screen) {
  GdkDisplay* display = gdk_screen_get_display(screen);
  Display* xdisplay = gdk_x11_display_get_xdisplay(display);
  std::vector<std::string> classes;
  gdk_x11_display_error_trap_push(display);
  for (const StackedWindow& window : x11Stacking(screen, {})) {
    if (!window.desktop) continue;
    XClassHint hint{nullptr, nullptr};
    std::string name = "?";
    if (XGetClassHint(xdisplay, window.id, &hint) != 0) {
      if (hint.res_class) name = hint.res_class;
      XFree(hint.res_name);
      XFree(hint.res_class);
    }
    // The host's widgets, seen from another process of the tool (the doctor): the same class.
    if (name != gdk_get_program_class()) classes.push_back(name);
  }
  gdk_x11_display_error_trap_pop_ignored(display);
  return classes;
}

X11StackingWatcher::X11StackingWatcher(GdkScreen* screen, std::function<std::vector<GdkWindow*>()> widgets)
    : screen_(screen), root_(gdk_screen_get_root_window(screen)), widgets_(std::move(widgets)) {
  selectRootEvents(gdk_screen_get_display(screen), PropertyChangeMask);
  gdk_window_add_filter(root_, &X11StackingWatcher::onEvent, this);
}

X11StackingWatcher::~X11StackingWatcher() { gdk_window_remove_filter(root_, &X11StackingWatcher::onEvent, this); }

GdkFilterReturn X11StackingWatcher::onEvent(GdkXEvent* event, GdkEvent*, gpointer self) noexcept {
  const auto* xevent = static_cast<const XEvent*>(event);
  if (xevent->type != PropertyNotify) return GDK_FILTER_CONTINUE;
  auto* watcher = static_cast<X11StackingWatcher*>(self);
  GdkDisplay* display = gdk_screen_get_display(watcher->screen_);
  const Atom changed = xevent->xproperty.atom;
  if (changed != atom(display, "_NET_CLIENT_LIST_STACKING") && changed != atom(display, "_NET_ACTIVE_WINDOW")) {
    return GDK_FILTER_CONTINUE;
  }
  try {
    watcher->look(static_cast<std::uint32_t>(xevent->xproperty.time));
  } catch (const std::exception& error) {
    std::cerr << "olvero-widgets: keeping the widgets above the desktop: " << error.what() << '\n';
  } catch (...) {
    std::cerr << "olvero-widgets: keeping the widgets above the desktop: an unknown fault\n";
  }
  return GDK_FILTER_CONTINUE;
}

void X11StackingWatcher::look(std::uint32_t serverTime) {
  std::vector<GdkWindow*> windows = widgets_();
  std::vector<std::uint64_t> ours;
  ours.reserve(windows.size());
  for (GdkWindow* window : windows) ours.push_back(GDK_WINDOW_XID(window));
  const std::vector<RestackMove> moves = widgetRestacks(x11Stacking(screen_, ours));
  if (moves.empty() || !guard_.allow(serverTime)) return;
  const auto windowOf = [&](std::uint64_t id) {
    return windows[static_cast<std::size_t>(std::find(ours.begin(), ours.end(), id) - ours.begin())];
  };
  GdkDisplay* display = gdk_screen_get_display(screen_);
  Display* xdisplay = gdk_x11_display_get_xdisplay(display);
  const RestackMethod method = x11RestackMethod(screen_);
  for (const RestackMove& move : moves) {
    if (method == RestackMethod::restackWindow) {
      XEvent request{};
      request.xclient.type = ClientMessage;
      request.xclient.window = move.window;
      request.xclient.message_type = atom(display, "_NET_RESTACK_WINDOW");
      request.xclient.format = 32;
      request.xclient.data.l[0] = 2;  // from a pager: the window manager obeys it as the user's own
      request.xclient.data.l[1] = static_cast<long>(move.sibling);
      request.xclient.data.l[2] = Above;
      XSendEvent(xdisplay, GDK_WINDOW_XID(root_), False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
    } else {
      // Raised in order, each lands above the one before, at the top of the desktop windows'
      // layer. The time is the server's at the change that asked for it, later than any user
      // time of the window that was raised.
      GdkWindow* window = windowOf(move.window);
      gdk_x11_window_set_user_time(window, serverTime);
      gdk_window_raise(window);
    }
  }
  XFlush(xdisplay);
}

}  // namespace olvero
