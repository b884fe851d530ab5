/*
 * Finds the connector name of a GdkMonitor. On Wayland it uses a registry of its own to bind an
 * xdg-output manager and asks for the monitor's xdg_output. It then waits one round trip for the
 * name event to fill a local string and destroys both objects. On X11 it takes GDK's model string,
 * and an empty result falls back to a numbered name.
 */
#include "desktop/gtk/MonitorConnector.h"

#include <gdk/gdkwayland.h>
#include <gdk/gdkx.h>

#include "desktop/CallbackEdge.h"
#include "desktop/gtk/PrivateRegistry.h"
#include "xdg-output-unstable-v1-client-protocol.h"

namespace olvero {
namespace {

// The name event came with version 2.
constexpr std::uint32_t kNamedVersion = 2;

// Only the name event is used, but a listener must fill every slot.
void onPosition(void*, zxdg_output_v1*, int32_t, int32_t) noexcept {}
void onSize(void*, zxdg_output_v1*, int32_t, int32_t) noexcept {}
void onDone(void*, zxdg_output_v1*) noexcept {}
void onName(void* data, zxdg_output_v1*, const char* name) noexcept {
  // data is the caller's local string, still alive because the caller waits out the round trip
  // before returning.
  atCallbackEdge("naming a monitor", [data, name] { *static_cast<std::string*>(data) = name; });
}
void onDescription(void*, zxdg_output_v1*, const char*) noexcept {}
constexpr zxdg_output_v1_listener kOutputListener{onPosition, onSize, onDone, onName, onDescription};

std::string waylandConnector(GdkDisplay* display, GdkMonitor* monitor) {
  wl_display* connection = gdk_wayland_display_get_wl_display(display);
  wl_output* output = gdk_wayland_monitor_get_wl_output(monitor);
  if (!connection || !output) return {};
  const PrivateRegistry registry(connection);
  // A manager older than version 2 never sends a name, so it is treated as absent.
  const PrivateRegistry::Global* global = registry.find(zxdg_output_manager_v1_interface.name, kNamedVersion);
  if (!global) return {};
  auto* manager =
      static_cast<zxdg_output_manager_v1*>(registry.bind(*global, zxdg_output_manager_v1_interface, kNamedVersion));
  std::string name;
  zxdg_output_v1* described = zxdg_output_manager_v1_get_xdg_output(manager, output);
  zxdg_output_v1_add_listener(described, &kOutputListener, &name);
  // Blocks until the compositor has answered; a compositor that sends no name leaves the string
  // empty.
  registry.roundTrip();
  zxdg_output_v1_destroy(described);
  zxdg_output_manager_v1_destroy(manager);
  return name;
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
  // E.g. index 1 with no name found gives "monitor-1".
  return name.empty() ? "monitor-" + std::to_string(index) : name;
}

}  // namespace olvero
