#include "desktop/gtk/MonitorChanges.h"

#include <algorithm>

#include "desktop/CallbackEdge.h"

namespace olvero {

MonitorChanges::MonitorChanges(GdkDisplay* display, std::function<void()> onChange) : onChange_(std::move(onChange)) {
  display_.emplace_back(display,
                        g_signal_connect(display, "monitor-added", G_CALLBACK(&MonitorChanges::onAdded), this));
  display_.emplace_back(display,
                        g_signal_connect(display, "monitor-removed", G_CALLBACK(&MonitorChanges::onRemoved), this));
  for (int i = 0; i < gdk_display_get_n_monitors(display); ++i) watchGeometry(gdk_display_get_monitor(display, i));
}

void MonitorChanges::watchGeometry(GdkMonitor* monitor) {
  geometry_.emplace_back(monitor,
                         g_signal_connect(monitor, "notify::geometry", G_CALLBACK(&MonitorChanges::onGeometry), this));
}

void MonitorChanges::changed() noexcept {
  atCallbackEdge("following the monitors", [this] { onChange_(); });
}

void MonitorChanges::onAdded(GdkDisplay*, GdkMonitor* monitor, gpointer self) noexcept {
  auto* changes = static_cast<MonitorChanges*>(self);
  atCallbackEdge("following the monitors", [changes, monitor] { changes->watchGeometry(monitor); });
  changes->changed();
}

void MonitorChanges::onRemoved(GdkDisplay*, GdkMonitor* monitor, gpointer self) noexcept {
  auto* changes = static_cast<MonitorChanges*>(self);
  std::erase_if(changes->geometry_,
                [monitor](const SignalConnection& connection) { return connection.instance() == monitor; });
  changes->changed();
}

void MonitorChanges::onGeometry(GObject*, GParamSpec*, gpointer self) noexcept {
  static_cast<MonitorChanges*>(self)->changed();
}

}  // namespace olvero
