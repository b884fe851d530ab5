#pragma once

#include <gdk/gdk.h>

#include <optional>
#include <string>

#include "desktop/MutterDisplayState.h"

namespace olvero {

// On GNOME through XWayland: finds the session's scale (GDK_SCALE, Mutter's display
// configuration as read from the session bus, org.gnome.desktop.interface scaling-factor), tells the
// toolkit's X11 display to draw at it (see chooseToolkitScale), and returns where it came from,
// for `desktop doctor`. Nothing on another display. Called once the display is open, before any
// window exists: the display's own scale rather than GDK_SCALE in the environment, which would
// be changed while other threads run and be inherited by the programs a widget's link opens.
std::optional<std::string> applyGnomeToolkitScale(GdkDisplay* display, const std::optional<MutterDisplayState>& mutter);

}  // namespace olvero
