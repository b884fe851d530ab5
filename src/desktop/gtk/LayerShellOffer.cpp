#include "desktop/gtk/LayerShellOffer.h"

#include <gdk/gdkwayland.h>
#include <gtk-layer-shell/gtk-layer-shell.h>
#include <wayland-client.h>

#include <cstring>

namespace olvero {
namespace {

// The global gtk-layer-shell binds.
constexpr char kLayerShellGlobal[] = "zwlr_layer_shell_v1";

void onGlobal(void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
  if (std::strcmp(interface, kLayerShellGlobal) == 0) *static_cast<bool*>(data) = true;
}
void onGlobalRemove(void*, wl_registry*, uint32_t) {}
constexpr wl_registry_listener kRegistryListener{onGlobal, onGlobalRemove};

}  // namespace

bool compositorOffersLayerShell(GdkDisplay* display) {
  if (!GDK_IS_WAYLAND_DISPLAY(display)) return false;
  wl_display* connection = gdk_wayland_display_get_wl_display(display);
  // Asked on a queue of its own, so that GTK's own events are neither read nor held up.
  wl_event_queue* queue = wl_display_create_queue(connection);
  auto* wrapped = static_cast<wl_display*>(wl_proxy_create_wrapper(connection));
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapped), queue);
  bool offered = false;
  wl_registry* registry = wl_display_get_registry(wrapped);
  wl_registry_add_listener(registry, &kRegistryListener, &offered);
  wl_display_roundtrip_queue(connection, queue);
  wl_registry_destroy(registry);
  wl_proxy_wrapper_destroy(wrapped);
  wl_event_queue_destroy(queue);
  // The library is asked only when the global is there, where it has nothing to warn about.
  return offered && gtk_layer_is_supported();
}

}  // namespace olvero
