/*
 * Follows a GdkDisplay's monitors. Monitors coming and going, and each monitor's geometry and
 * scale-factor notifications, all lead to changed(), which runs the owner's callback inside
 * atCallbackEdge. On X11 it also filters property changes on the root window. It compares each
 * monitor's work area with the copy kept from the last report and calls changed() only when they
 * differ. The per-monitor connections are dropped when their monitor is removed, and the root
 * filter is removed in the destructor.
 */
#include "desktop/gtk/MonitorChanges.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include <algorithm>
#include <cstring>

#include "desktop/CallbackEdge.h"
#include "desktop/gtk/X11RootEvents.h"

namespace olvero {

MonitorChanges::MonitorChanges(GdkDisplay* display, std::function<void()> onChange) : onChange_(std::move(onChange)) {
  display_.emplace_back(display,
                        g_signal_connect(display, "monitor-added", G_CALLBACK(&MonitorChanges::onAdded), this));
  display_.emplace_back(display,
                        g_signal_connect(display, "monitor-removed", G_CALLBACK(&MonitorChanges::onRemoved), this));
  // Monitors present at start get no monitor-added signal, so they are watched here.
  for (int i = 0; i < gdk_display_get_n_monitors(display); ++i) watchGeometry(gdk_display_get_monitor(display, i));
  if (GDK_IS_X11_DISPLAY(display)) {
    x11Display_ = display;
    root_ = gdk_screen_get_root_window(gdk_display_get_default_screen(display));
    selectRootEvents(display, PropertyChangeMask);
    gdk_window_add_filter(root_, &MonitorChanges::onRootEvent, this);
    // Baseline for the first comparison, so a window manager rewriting the same value right after
    // start is not reported.
    workAreas_ = workAreas();
  }
}

std::vector<GdkRectangle> MonitorChanges::workAreas() const {
  std::vector<GdkRectangle> areas;
  // Empty off X11, where the work area is not followed.
  if (!x11Display_) return areas;
  for (int i = 0; i < gdk_display_get_n_monitors(x11Display_); ++i) {
    GdkRectangle area;
    gdk_monitor_get_workarea(gdk_display_get_monitor(x11Display_, i), &area);
    areas.push_back(area);
  }
  return areas;
}

MonitorChanges::~MonitorChanges() {
  if (root_) gdk_window_remove_filter(root_, &MonitorChanges::onRootEvent, this);
}

void MonitorChanges::watchGeometry(GdkMonitor* monitor) {
  geometry_.emplace_back(monitor,
                         g_signal_connect(monitor, "notify::geometry", G_CALLBACK(&MonitorChanges::onGeometry), this));
  // Under the GNOME Shell extension a monitor's size in points is its geometry over its scale.
  geometry_.emplace_back(
      monitor, g_signal_connect(monitor, "notify::scale-factor", G_CALLBACK(&MonitorChanges::onGeometry), this));
}

void MonitorChanges::changed() noexcept {
  atCallbackEdge("following the monitors", [this] { onChange_(); });
}

void MonitorChanges::onAdded(GdkDisplay*, GdkMonitor* monitor, gpointer self) noexcept {
  auto* changes = static_cast<MonitorChanges*>(self);
  // Connected before the owner is told, so geometry and scale that arrive after the announcement
  // are caught.
  atCallbackEdge("following the monitors", [changes, monitor] { changes->watchGeometry(monitor); });
  changes->changed();
}

void MonitorChanges::onRemoved(GdkDisplay*, GdkMonitor* monitor, gpointer self) noexcept {
  auto* changes = static_cast<MonitorChanges*>(self);
  // Drops both of this monitor's connections, for geometry and for scale; other monitors'
  // connections stay.
  std::erase_if(changes->geometry_,
                [monitor](const SignalConnection& connection) { return connection.instance() == monitor; });
  changes->changed();
}

void MonitorChanges::onGeometry(GObject*, GParamSpec*, gpointer self) noexcept {
  static_cast<MonitorChanges*>(self)->changed();
}

}  // namespace olvero

namespace olvero {

GdkFilterReturn MonitorChanges::onRootEvent(GdkXEvent* event, GdkEvent*, gpointer self) noexcept {
  const auto* xevent = static_cast<const XEvent*>(event);
  // The filter only observes: every event, matching or not, goes on to GDK.
  if (xevent->type != PropertyNotify) return GDK_FILTER_CONTINUE;
  auto* changes = static_cast<MonitorChanges*>(self);
  // _NET_WORKAREA for every window manager; mutter's per-monitor _GTK_WORKAREAS_D<desktop>,
  // which GDK prefers when the window manager offers it. Atom names are cached by GDK, so the
  // other properties of the root window (the stacking, the active window) cost no round trip
  // after their first change.
  const char* name = gdk_x11_get_xatom_name_for_display(changes->x11Display_, xevent->xproperty.atom);
  // "_GTK_WORKAREAS_D" is 16 characters, so the prefix match takes any desktop number after it,
  // e.g. _GTK_WORKAREAS_D0.
  if (!name || (std::strcmp(name, "_NET_WORKAREA") != 0 && std::strncmp(name, "_GTK_WORKAREAS_D", 16) != 0)) {
    return GDK_FILTER_CONTINUE;
  }
  const bool moved = atCallbackEdge("following the work area", false, [changes] {
    std::vector<GdkRectangle> now = changes->workAreas();
    // Comparing both ranges also compares their lengths, so a monitor added or removed counts as a
    // change even when the shared prefix matches.
    const bool same =
        std::equal(now.begin(), now.end(), changes->workAreas_.begin(), changes->workAreas_.end(),
                   [](const GdkRectangle& a, const GdkRectangle& b) { return gdk_rectangle_equal(&a, &b); });
    // Kept as the new baseline whether or not it moved.
    changes->workAreas_ = std::move(now);
    return !same;
  });
  if (moved) changes->changed();
  return GDK_FILTER_CONTINUE;
}

}  // namespace olvero
