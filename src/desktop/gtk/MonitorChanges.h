#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <vector>

#include "desktop/GlibHandles.h"

namespace olvero {

// Tells the host that the display's monitors changed, on the main loop: one was added or
// removed, or one's geometry, scale or work area changed. On Wayland a monitor is announced before its
// size and place are known (they follow in the output's own events), and a new scale or mode
// changes them later: each time the widgets are placed again, or one returning to this monitor
// would stay clamped into an empty area. A removed monitor's handler goes with it. On X11 the work area
// changes when a panel or dock appears, goes or changes its strut: GDK reads it anew each time
// but says nothing, so the root window's work-area properties are watched here, and a change
// is told only when a monitor's work area is not what it was (some window managers write the
// same value again as windows come and go).
class MonitorChanges {
 public:
  MonitorChanges(GdkDisplay* display, std::function<void()> onChange);
  MonitorChanges(const MonitorChanges&) = delete;
  MonitorChanges& operator=(const MonitorChanges&) = delete;
  ~MonitorChanges();

 private:
  static void onAdded(GdkDisplay*, GdkMonitor* monitor, gpointer self) noexcept;
  static void onRemoved(GdkDisplay*, GdkMonitor* monitor, gpointer self) noexcept;
  static void onGeometry(GObject*, GParamSpec*, gpointer self) noexcept;
  static GdkFilterReturn onRootEvent(GdkXEvent* event, GdkEvent*, gpointer self) noexcept;
  void watchGeometry(GdkMonitor* monitor);
  void changed() noexcept;
  // Each monitor's work area, as GDK reads it now.
  std::vector<GdkRectangle> workAreas() const;

  std::function<void()> onChange_;
  std::vector<SignalConnection> display_;
  std::vector<SignalConnection> geometry_;  // two a monitor: its geometry and its scale
  GdkDisplay* x11Display_ = nullptr;        // on X11 only
  GdkWindow* root_ = nullptr;               // whose property changes are filtered, on X11
  std::vector<GdkRectangle> workAreas_;     // as last told
};

}  // namespace olvero
