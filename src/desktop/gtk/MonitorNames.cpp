/*
 * Builds one MonitorName per GDK monitor, in GDK's order. Each monitor's connector, geometry and
 * scale go into a ToolkitMonitor list that mutterMonitorNames matches against Mutter's state. A
 * monitor left unmatched, or every monitor when there is no Mutter state, is named from GDK: its
 * connector, its identity and its primary flag.
 */
#include "desktop/gtk/MonitorNames.h"

#include <gdk/gdkx.h>

#include "desktop/gtk/GdkMonitorIdentity.h"
#include "desktop/gtk/MonitorConnector.h"

namespace olvero {

std::vector<MonitorName> monitorNames(GdkDisplay* display, const std::optional<MutterDisplayState>& mutter) {
  const int count = gdk_display_get_n_monitors(display);
  std::vector<ToolkitMonitor> toolkit;
  for (int i = 0; i < count; ++i) {
    GdkMonitor* monitor = gdk_display_get_monitor(display, i);
    GdkRectangle area;
    gdk_monitor_get_geometry(monitor, &area);
    toolkit.push_back({.connector = monitorConnector(monitor, i),
                       .area = {{static_cast<double>(area.x), static_cast<double>(area.y)},
                                {static_cast<double>(area.width), static_cast<double>(area.height)}},
                       .scale = gdk_monitor_get_scale_factor(monitor)});
  }
  // Starts all empty, so without Mutter every monitor takes the fallback below.
  std::vector<std::optional<MonitorName>> found(toolkit.size());
  if (mutter) {
    found = mutterMonitorNames(toolkit, GDK_IS_X11_DISPLAY(display) ? ToolkitDisplay::x11 : ToolkitDisplay::wayland,
                               *mutter);
  }
  std::vector<MonitorName> names;
  for (int i = 0; i < count; ++i) {
    const auto index = static_cast<std::size_t>(i);
    if (found[index]) {
      names.push_back(*found[index]);
      continue;
    }
    GdkMonitor* monitor = gdk_display_get_monitor(display, i);
    // The connector found above is reused rather than asked again, which on Wayland would cost
    // another round trip.
    names.push_back({.connector = toolkit[index].connector,
                     .identity = monitorIdentity(monitor),
                     .isPrimary = gdk_monitor_is_primary(monitor) != FALSE});
  }
  return names;
}

}  // namespace olvero
