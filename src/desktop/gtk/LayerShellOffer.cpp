#include "desktop/gtk/LayerShellOffer.h"

#include <gdk/gdkwayland.h>
#include <gtk-layer-shell/gtk-layer-shell.h>

#include <cstdlib>
#include <memory>

#include "desktop/ShellExtension.h"
#include "desktop/gtk/PrivateRegistry.h"

namespace olvero {
namespace {

// The global gtk-layer-shell binds.
constexpr char kLayerShellGlobal[] = "zwlr_layer_shell_v1";
// mutter's own protocol: the compositor is GNOME's.
constexpr char kGnomeShellGlobal[] = "gtk_shell1";

bool environmentHas(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

}  // namespace

bool compositorOffersLayerShell(GdkDisplay* display) {
  if (!GDK_IS_WAYLAND_DISPLAY(display)) return false;
  const PrivateRegistry registry(gdk_wayland_display_get_wl_display(display));
  // The library is asked only when the global is there, where it has nothing to warn about.
  return registry.find(kLayerShellGlobal) && gtk_layer_is_supported();
}

SessionOffer sessionOfferBeforeToolkit() {
  SessionOffer offer;
  offer.xwayland = environmentHas("DISPLAY");
  if (environmentHas(kShellExtensionVariable)) {
    offer.wayland = offer.shellExtension = offer.gnomeShell = true;
    return offer;
  }
  // A socket handed over by whoever started the host can be connected once, by the toolkit.
  if (environmentHas("WAYLAND_SOCKET")) {
    offer.wayland = true;
    offer.layerShell = true;  // to be asked of the toolkit's connection
    return offer;
  }
  if (!environmentHas("WAYLAND_DISPLAY")) return offer;
  const std::unique_ptr<wl_display, void (*)(wl_display*)> display(wl_display_connect(nullptr), wl_display_disconnect);
  if (!display) return offer;
  offer.wayland = true;
  const PrivateRegistry registry(display.get());
  offer.layerShell = registry.find(kLayerShellGlobal) != nullptr;
  offer.gnomeShell = registry.find(kGnomeShellGlobal) != nullptr;
  return offer;
}

}  // namespace olvero
