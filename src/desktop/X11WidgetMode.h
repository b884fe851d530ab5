#pragma once

#include <optional>
#include <string_view>

namespace olvero {

// How a widget's window lives under an X11 window manager. Every mode keeps the desktop window
// type, sticky and the skip-taskbar and skip-pager hints; they differ in what else the window
// manager is asked, or whether it is asked at all.
enum class X11WidgetMode {
  // Managed and kept below (_NET_WM_STATE_BELOW): the desktop type alone keeps a window below the
  // others on most window managers, and keep-below holds it there on those that ignore the type.
  keptBelow,
  // Managed, without keep-below: on Fluxbox keep-below moves a desktop-type window out of its
  // desktop layer into the bottom layer, whose windows Show Desktop iconifies. The desktop layer
  // lies under every other, so the widgets stay below normal windows all the same.
  desktopLayer,
  // Override-redirect, which the window manager never sees, kept at the bottom of the stack by
  // the host: a tiling window manager tiles or floats every window it manages, floating windows
  // above tiled ones, with a border of its own and the focus on a click (i3).
  unmanaged,
};

constexpr std::string_view toString(X11WidgetMode mode) {
  switch (mode) {
    case X11WidgetMode::keptBelow: return "keptBelow";
    case X11WidgetMode::desktopLayer: return "desktopLayer";
    case X11WidgetMode::unmanaged: return "unmanaged";
  }
  return "?";
}

// The mode for the window manager that calls itself `windowManager` (the _NET_WM_NAME of its
// _NET_SUPPORTING_WM_CHECK window), compared without regard to ASCII case; no name (no window
// manager, or one without the check) and names not known here are `keptBelow`.
X11WidgetMode x11WidgetMode(std::optional<std::string_view> windowManager);

// What the host does in `mode`, for `desktop doctor`: one sentence without a full stop.
std::string_view describe(X11WidgetMode mode);

}  // namespace olvero
