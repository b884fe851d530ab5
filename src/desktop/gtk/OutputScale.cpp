#include "desktop/gtk/OutputScale.h"

#include <gdk/gdkwayland.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "desktop/FractionalScale.h"
#include "desktop/gtk/PrivateRegistry.h"
#include "xdg-output-unstable-v1-client-protocol.h"

namespace olvero {
namespace {

// What one output says of itself. The outputs are bound anew: GTK keeps the listeners of its own.
struct Described {
  wl_output* output = nullptr;
  zxdg_output_v1* logical = nullptr;
  OutputPixels pixels;
  int x = 0;
  int y = 0;
  bool positioned = false;
};

void onGeometry(void* data, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*, const char*,
                int32_t transform) noexcept {
  // The odd transforms turn the output a quarter, flipped or not.
  static_cast<Described*>(data)->pixels.quarterTurned = (transform & 1) != 0;
}
void onMode(void* data, wl_output*, uint32_t flags, int32_t width, int32_t height, int32_t) noexcept {
  if ((flags & WL_OUTPUT_MODE_CURRENT) == 0) return;
  static_cast<Described*>(data)->pixels.mode = {static_cast<double>(width), static_cast<double>(height)};
}
void onOutputDone(void*, wl_output*) noexcept {}
void onScale(void* data, wl_output*, int32_t factor) noexcept {
  static_cast<Described*>(data)->pixels.announced = factor;
}
void onOutputName(void*, wl_output*, const char*) noexcept {}
void onOutputDescription(void*, wl_output*, const char*) noexcept {}
constexpr wl_output_listener kOutputListener{onGeometry, onMode,       onOutputDone,
                                             onScale,    onOutputName, onOutputDescription};

void onPosition(void* data, zxdg_output_v1*, int32_t x, int32_t y) noexcept {
  auto* described = static_cast<Described*>(data);
  described->x = x;
  described->y = y;
  described->positioned = true;
}
void onSize(void* data, zxdg_output_v1*, int32_t width, int32_t height) noexcept {
  static_cast<Described*>(data)->pixels.logical = {static_cast<double>(width), static_cast<double>(height)};
}
void onDone(void*, zxdg_output_v1*) noexcept {}
void onName(void*, zxdg_output_v1*, const char*) noexcept {}
void onDescription(void*, zxdg_output_v1*, const char*) noexcept {}
constexpr zxdg_output_v1_listener kLogicalListener{onPosition, onSize, onDone, onName, onDescription};

}  // namespace

std::optional<double> monitorOutputScale(GdkMonitor* monitor) {
  GdkDisplay* display = gdk_monitor_get_display(monitor);
  if (!GDK_IS_WAYLAND_DISPLAY(display)) return std::nullopt;
  wl_display* connection = gdk_wayland_display_get_wl_display(display);
  if (!connection) return std::nullopt;
  const PrivateRegistry registry(connection);
  const PrivateRegistry::Global* managerGlobal = registry.find(zxdg_output_manager_v1_interface.name);
  if (!managerGlobal) return std::nullopt;
  auto* manager =
      static_cast<zxdg_output_manager_v1*>(registry.bind(*managerGlobal, zxdg_output_manager_v1_interface, 1));
  // Reserved before any listener is given an element's address.
  std::vector<Described> outputs;
  outputs.reserve(registry.globals().size());
  for (const PrivateRegistry::Global& global : registry.globals()) {
    if (global.interface != wl_output_interface.name) continue;
    Described& described = outputs.emplace_back();
    // The scale event came with version 2.
    described.output =
        static_cast<wl_output*>(registry.bind(global, wl_output_interface, std::min(global.version, 2U)));
    wl_output_add_listener(described.output, &kOutputListener, &described);
    described.logical = zxdg_output_manager_v1_get_xdg_output(manager, described.output);
    zxdg_output_v1_add_listener(described.logical, &kLogicalListener, &described);
  }
  // The outputs answer a bind and the manager a request at once: one round trip for both.
  registry.roundTrip();
  // Monitors lie side by side in logical pixels: the one at the monitor's corner is it.
  GdkRectangle geometry;
  gdk_monitor_get_geometry(monitor, &geometry);
  std::optional<double> scale;
  for (const Described& described : outputs) {
    if (described.positioned && described.x == geometry.x && described.y == geometry.y) {
      scale = outputScale(described.pixels);
    }
  }
  for (const Described& described : outputs) {
    zxdg_output_v1_destroy(described.logical);
    wl_output_destroy(described.output);
  }
  zxdg_output_manager_v1_destroy(manager);
  return scale;
}

}  // namespace olvero
