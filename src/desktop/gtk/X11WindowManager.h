#pragma once

#include <gdk/gdk.h>

#include <optional>
#include <string>

namespace olvero {

// The window manager of an X11 screen as it names itself: the _NET_WM_NAME of the window that
// _NET_SUPPORTING_WM_CHECK points at. Nothing when no EWMH window manager runs (or the display
// is not X11).
std::optional<std::string> x11WindowManagerName(GdkScreen* screen);

}  // namespace olvero
