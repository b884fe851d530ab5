/*
 * Lays the work areas told by the shell extension over the monitor list. Each usable area is
 * matched by its corner to a mutter logical monitor, then applied to every monitor whose connector
 * that logical monitor lists.
 */
#include "desktop/ShellWorkAreas.h"

#include <algorithm>
#include <cmath>

namespace olvero {
namespace {

bool usable(const Rect& area) {
  return std::isfinite(area.origin.x) && std::isfinite(area.origin.y) && std::isfinite(area.size.width) &&
         std::isfinite(area.size.height) && area.size.width > 0 && area.size.height > 0;
}

}  // namespace

std::vector<Monitor> withShellWorkAreas(std::vector<Monitor> monitors, const MutterDisplayState& state,
                                        std::span<const ShellWorkArea> told) {
  for (const ShellWorkArea& work : told) {
    if (!usable(work.area)) continue;
    const auto logical = std::find_if(state.logicalMonitors.begin(), state.logicalMonitors.end(),
                                      [&](const auto& l) { return l.x == work.x && l.y == work.y; });
    if (logical == state.logicalMonitors.end()) continue;
    for (Monitor& monitor : monitors) {
      if (std::find(logical->connectors.begin(), logical->connectors.end(), monitor.connector) ==
          logical->connectors.end()) {
        continue;
      }
      // The told area is relative to the monitor's corner, so it is moved by the monitor's origin:
      // origin (1920, 0) and told (0, 32) give (1920, 32).
      monitor.workArea = {{monitor.area.origin.x + work.area.origin.x, monitor.area.origin.y + work.area.origin.y},
                          work.area.size};
    }
  }
  return monitors;
}

}  // namespace olvero
