#pragma once

#include <gdk/gdk.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "desktop/DesktopStacking.h"

namespace olvero {

// Keeps the widgets above other programs' desktop windows on X11 (see DesktopStacking.h): it
// follows the root window's _NET_CLIENT_LIST_STACKING and _NET_ACTIVE_WINDOW, which the window
// manager changes when it restacks or focuses a window, and when a desktop window stands above
// a widget, asks the window manager to put the widget back just above it. Only the window
// manager's events wake it: nothing is polled.
class X11StackingWatcher {
 public:
  // `widgets` gives the widgets' windows as they are now; it is called from the display's events.
  X11StackingWatcher(GdkScreen* screen, std::function<std::vector<GdkWindow*>()> widgets);
  ~X11StackingWatcher();
  X11StackingWatcher(const X11StackingWatcher&) = delete;
  X11StackingWatcher& operator=(const X11StackingWatcher&) = delete;

 private:
  static GdkFilterReturn onEvent(GdkXEvent* event, GdkEvent*, gpointer self) noexcept;
  void look(std::uint32_t serverTime);

  GdkScreen* screen_;
  GdkWindow* root_;
  std::function<std::vector<GdkWindow*>()> widgets_;
  RestackGuard guard_;
};

// How the window manager of `screen` lets the widgets be restacked.
RestackMethod x11RestackMethod(GdkScreen* screen);

// The managed windows of `screen` from bottom to top, as the window manager's stacking list
// has them, each marked as one of `ours` or as a desktop window of another program.
std::vector<StackedWindow> x11Stacking(GdkScreen* screen, const std::vector<std::uint64_t>& ours);

// The WM_CLASS (its class part) of each of other programs' desktop windows, bottom to top:
// the host's own widgets, of this program's class, are left out.
std::vector<std::string> x11DesktopWindowClasses(GdkScreen* screen);

}  // namespace olvero
