#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <vector>

#include "desktop/GlibHandles.h"

namespace olvero {

// Tells the host that the display's monitors changed, on the main loop: one was added or
// removed, or one's geometry changed. On Wayland a monitor is announced before its size and
// place are known (they follow in the output's own events), and a new scale or mode changes them
// later: each time the widgets are placed again, or one returning to this monitor would stay
// clamped into an empty area. A removed monitor's handler goes with it.
class MonitorChanges {
 public:
  MonitorChanges(GdkDisplay* display, std::function<void()> onChange);
  MonitorChanges(const MonitorChanges&) = delete;
  MonitorChanges& operator=(const MonitorChanges&) = delete;

 private:
  static void onAdded(GdkDisplay*, GdkMonitor* monitor, gpointer self) noexcept;
  static void onRemoved(GdkDisplay*, GdkMonitor* monitor, gpointer self) noexcept;
  static void onGeometry(GObject*, GParamSpec*, gpointer self) noexcept;
  void watchGeometry(GdkMonitor* monitor);
  void changed() noexcept;

  std::function<void()> onChange_;
  std::vector<SignalConnection> display_;
  std::vector<SignalConnection> geometry_;  // one a monitor
};

}  // namespace olvero
