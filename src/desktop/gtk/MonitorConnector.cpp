#include "desktop/gtk/MonitorConnector.h"

#include <gdk/gdkwayland.h>
#include <gdk/gdkx.h>
#include <wayland-client.h>

#include <cstring>

#include "xdg-output-unstable-v1-client-protocol.h"

namespace olvero {
namespace {

struct Lookup {
  zxdg_output_manager_v1* manager = nullptr;
  std::string name;
};

void onGlobal(void* data, wl_registry* registry, uint32_t id, const char* interface, uint32_t version) {
  auto* lookup = static_cast<Lookup*>(data);
  // The name event came with version 2.
  if (std::strcmp(interface, zxdg_output_manager_v1_interface.name) == 0 && version >= 2) {
    lookup->manager =
        static_cast<zxdg_output_manager_v1*>(wl_registry_bind(registry, id, &zxdg_output_manager_v1_interface, 2));
  }
}
void onGlobalRemove(void*, wl_registry*, uint32_t) {}
constexpr wl_registry_listener kRegistryListener{onGlobal, onGlobalRemove};

void onPosition(void*, zxdg_output_v1*, int32_t, int32_t) {}
void onSize(void*, zxdg_output_v1*, int32_t, int32_t) {}
void onDone(void*, zxdg_output_v1*) {}
void onName(void* data, zxdg_output_v1*, const char* name) { static_cast<Lookup*>(data)->name = name; }
void onDescription(void*, zxdg_output_v1*, const char*) {}
constexpr zxdg_output_v1_listener kOutputListener{onPosition, onSize, onDone, onName, onDescription};

// Asked on a queue of its own, so that GTK's own events are neither read nor held up.
std::string waylandConnector(GdkDisplay* display, GdkMonitor* monitor) {
  wl_display* connection = gdk_wayland_display_get_wl_display(display);
  wl_output* output = gdk_wayland_monitor_get_wl_output(monitor);
  if (!connection || !output) return {};
  wl_event_queue* queue = wl_display_create_queue(connection);
  auto* wrapped = static_cast<wl_display*>(wl_proxy_create_wrapper(connection));
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapped), queue);
  Lookup lookup;
  wl_registry* registry = wl_display_get_registry(wrapped);
  wl_registry_add_listener(registry, &kRegistryListener, &lookup);
  wl_display_roundtrip_queue(connection, queue);
  if (lookup.manager) {
    zxdg_output_v1* described = zxdg_output_manager_v1_get_xdg_output(lookup.manager, output);
    zxdg_output_v1_add_listener(described, &kOutputListener, &lookup);
    wl_display_roundtrip_queue(connection, queue);
    zxdg_output_v1_destroy(described);
    zxdg_output_manager_v1_destroy(lookup.manager);
  }
  wl_registry_destroy(registry);
  wl_proxy_wrapper_destroy(wrapped);
  wl_event_queue_destroy(queue);
  return lookup.name;
}

}  // namespace

std::string monitorConnector(GdkMonitor* monitor, int index) {
  GdkDisplay* display = gdk_monitor_get_display(monitor);
  std::string name;
  if (GDK_IS_WAYLAND_DISPLAY(display)) {
    name = waylandConnector(display, monitor);
  } else if (const char* model = gdk_monitor_get_model(monitor)) {
    name = model;
  }
  return name.empty() ? "monitor-" + std::to_string(index) : name;
}

}  // namespace olvero
