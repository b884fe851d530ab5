/*
 * Names the toolkit's monitors from mutter's display state, giving each its connector, its
 * EDID-derived identity and whether it is primary. A first pass matches by connector. A second
 * pass runs for those still unnamed, such as XWayland's made-up connectors, and matches the
 * toolkit's area against each logical monitor's area in the layout. The `taken` list lets each
 * mutter connector name at most one toolkit monitor, and connector matches claim theirs before any
 * area match. The result has one slot per toolkit monitor in the same order, empty where nothing
 * matched.
 */
#include "desktop/MutterMonitorNames.h"

#include <algorithm>
#include <cmath>

#include "desktop/MonitorIdentity.h"

namespace olvero {
namespace {

using Monitor = MutterDisplayState::Monitor;
using LogicalMonitor = MutterDisplayState::LogicalMonitor;

const Monitor* monitorOf(const MutterDisplayState& state, const std::string& connector) {
  const auto found = std::find_if(state.monitors.begin(), state.monitors.end(),
                                  [&](const Monitor& monitor) { return monitor.connector == connector; });
  return found == state.monitors.end() ? nullptr : &*found;
}

const LogicalMonitor* logicalMonitorOf(const MutterDisplayState& state, const std::string& connector) {
  const auto found =
      std::find_if(state.logicalMonitors.begin(), state.logicalMonitors.end(), [&](const LogicalMonitor& logical) {
        return std::find(logical.connectors.begin(), logical.connectors.end(), connector) != logical.connectors.end();
      });
  return found == state.logicalMonitors.end() ? nullptr : &*found;
}

// Where the logical monitor is in the layout; nothing when none of its monitors is known.
std::optional<Rect> layoutArea(const MutterDisplayState& state, const LogicalMonitor& logical) {
  // Mirrored monitors share one logical monitor, so the first connector's current mode sizes it.
  const Monitor* monitor = logical.connectors.empty() ? nullptr : monitorOf(state, logical.connectors.front());
  if (!monitor || logical.scale <= 0) return std::nullopt;
  double width = monitor->width;
  double height = monitor->height;
  // With a scale of 1.25, a 2560x1440 mode in the logical layout gives round(2048) by round(1152).
  // A quarter turn swaps the mode's width and height first.
  if (logical.transform % 2 == 1) std::swap(width, height);
  if (state.logicalLayout) {
    // Mutter rounds a logical monitor's size to whole pixels.
    width = std::round(width / logical.scale);
    height = std::round(height / logical.scale);
  }
  return Rect{{static_cast<double>(logical.x), static_cast<double>(logical.y)}, {width, height}};
}

// Whether the toolkit's area, in the layout's pixels, is `area`. An X11 toolkit at scale N
// divided the layout's whole pixels by N and dropped what was left.
bool sameArea(const ToolkitMonitor& monitor, ToolkitDisplay display, const Rect& area) {
  // The toolkit's value times the scale must land in [scaled, scaled + scale). At X11 scale 2, a
  // layout width of 2561 was shown as 1280: 2560 ≤ 2561 < 2562. Otherwise the scale is 1, so the
  // layout value must lie in [toolkit, toolkit + 1).
  const double scale = display == ToolkitDisplay::x11 ? std::max(monitor.scale, 1) : 1;
  const auto near = [scale](double toolkit, double layout) {
    const double scaled = toolkit * scale;
    return layout >= scaled && layout < scaled + scale;
  };
  return near(monitor.area.origin.x, area.origin.x) && near(monitor.area.origin.y, area.origin.y) &&
         near(monitor.area.size.width, area.size.width) && near(monitor.area.size.height, area.size.height);
}

MonitorName nameOf(const Monitor& monitor, const LogicalMonitor& logical) {
  return {.connector = monitor.connector,
          .identity = mutterMonitorIdentity(monitor.vendor, monitor.product, monitor.serial),
          .isPrimary = logical.primary};
}

}  // namespace

std::vector<std::optional<MonitorName>> mutterMonitorNames(std::span<const ToolkitMonitor> monitors,
                                                           ToolkitDisplay display, const MutterDisplayState& state) {
  std::vector<std::optional<MonitorName>> names(monitors.size());
  std::vector<std::string> taken;
  const auto isTaken = [&taken](const std::string& connector) {
    return std::find(taken.begin(), taken.end(), connector) != taken.end();
  };
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    const Monitor* monitor = monitors[i].connector.empty() ? nullptr : monitorOf(state, monitors[i].connector);
    const LogicalMonitor* logical = monitor ? logicalMonitorOf(state, monitor->connector) : nullptr;
    // A monitor that no logical monitor shows is skipped here. So is a connector already claimed
    // by an earlier toolkit monitor.
    if (!logical || isTaken(monitor->connector)) continue;
    names[i] = nameOf(*monitor, *logical);
    taken.push_back(monitor->connector);
  }
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    if (names[i]) continue;
    // The first logical monitor whose area matches wins. Mirrored toolkit monitors of the same
    // area each take a different untaken connector from it.
    for (const LogicalMonitor& logical : state.logicalMonitors) {
      const std::optional<Rect> area = layoutArea(state, logical);
      if (!area || !sameArea(monitors[i], display, *area)) continue;
      const auto free = std::find_if(logical.connectors.begin(), logical.connectors.end(),
                                     [&](const std::string& connector) { return !isTaken(connector); });
      const Monitor* monitor = free == logical.connectors.end() ? nullptr : monitorOf(state, *free);
      // Every connector of this logical monitor is taken or unknown, so the next one is tried.
      if (!monitor) continue;
      names[i] = nameOf(*monitor, logical);
      taken.push_back(monitor->connector);
      break;
    }
  }
  return names;
}

}  // namespace olvero
