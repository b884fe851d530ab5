#include "desktop/gtk/X11WindowManager.h"

#include <gdk/gdkx.h>

#include <string_view>

namespace olvero {

std::optional<std::string> x11WindowManagerName(GdkScreen* screen) {
  if (!GDK_IS_X11_SCREEN(screen)) return std::nullopt;
  // GDK follows the check window and reads its name again when the window manager changes.
  const char* name = gdk_x11_screen_get_window_manager_name(screen);
  if (!name || std::string_view(name) == "unknown") return std::nullopt;
  return std::string(name);
}

}  // namespace olvero
