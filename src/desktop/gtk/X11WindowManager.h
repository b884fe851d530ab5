#pragma once

#include <gdk/gdk.h>

#include <optional>
#include <string>

namespace olvero {

// The name the X11 window manager gives itself: the _NET_WM_NAME of the window its root's
// _NET_SUPPORTING_WM_CHECK names, when that window names itself too (a check window left behind
// by a window manager that ended does not). Nothing when no window manager says so, or the
// display is not X11's.
std::optional<std::string> x11WindowManagerName(GdkDisplay* display);

}  // namespace olvero
