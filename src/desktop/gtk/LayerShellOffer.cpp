#include "desktop/gtk/LayerShellOffer.h"

#include <gdk/gdkwayland.h>
#include <gtk-layer-shell/gtk-layer-shell.h>

#include "desktop/gtk/PrivateRegistry.h"

namespace olvero {
namespace {

// The global gtk-layer-shell binds.
constexpr char kLayerShellGlobal[] = "zwlr_layer_shell_v1";

}  // namespace

bool compositorOffersLayerShell(GdkDisplay* display) {
  if (!GDK_IS_WAYLAND_DISPLAY(display)) return false;
  const PrivateRegistry registry(gdk_wayland_display_get_wl_display(display));
  // The library is asked only when the global is there, where it has nothing to warn about.
  return registry.find(kLayerShellGlobal) && gtk_layer_is_supported();
}

}  // namespace olvero
