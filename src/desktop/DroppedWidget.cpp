/*
 * Settles where a dropped widget goes: which monitor it lands on, what desktop.ini calls that
 * monitor, and the snapped position written there. saveDroppedWidget computes the position first,
 * so the caller gets it even when nothing could be written.
 */
#include "desktop/DroppedWidget.h"

#include <algorithm>

#include "desktop/PlacementEdits.h"
#include "desktop/PlacementSnap.h"

namespace olvero {
namespace {

// Half-open, as monitors side by side share an edge: a point on it is on the right-hand one.
bool contains(const Rect& area, Point point) {
  return point.x >= area.minX() && point.x < area.maxX() && point.y >= area.minY() && point.y < area.maxY();
}

double overlap(const Rect& a, const Rect& b) {
  const double width = std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX());
  const double height = std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY());
  // Both extents must be positive, because two negative extents would otherwise multiply to a
  // positive area.
  return width > 0 && height > 0 ? width * height : 0;
}

}  // namespace

std::size_t monitorUnderDrop(Rect dropped, std::size_t current, std::span<const Monitor> monitors) {
  const Point centre{dropped.origin.x + dropped.size.width / 2, dropped.origin.y + dropped.size.height / 2};
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    if (contains(monitors[i].area, centre)) return i;
  }
  // largest starts at 0, so only a real overlap replaces current, and a tie keeps the earlier
  // monitor.
  std::size_t most = current;
  double largest = 0;
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    const double shared = overlap(dropped, monitors[i].area);
    if (shared > largest) {
      largest = shared;
      most = i;
    }
  }
  return most;
}

std::string placementMonitorName(const Monitor& monitor, std::span<const Monitor> monitors) {
  const auto sharing = std::count_if(monitors.begin(), monitors.end(),
                                     [&](const Monitor& other) { return other.identity == monitor.identity; });
  // An empty identity, or one shared with another monitor, falls back to the connector. sharing
  // counts the monitor itself, so a count of 1 means the identity is unique.
  return monitor.identity.empty() || sharing > 1 ? monitor.connector : monitor.identity;
}

DropResult saveDroppedWidget(const std::optional<std::filesystem::path>& placementFile, const std::string& name,
                             Point proposed, Size size, const Rect& area, std::span<const Rect> others,
                             const std::optional<std::string>& monitor) {
  DropResult result{.settled = snappedPosition(proposed, size, area, others), .problem = std::nullopt};
  if (!placementFile) {
    result.problem = "nowhere to keep the placements: set XDG_CONFIG_HOME or HOME";
    return result;
  }
  // When the name has no group, the lambda's message becomes the problem and no move is made.
  result.problem = editPlacements(*placementFile, [&](PlacementDocument& document) -> std::optional<std::string> {
    if (!document.hasGroup(name)) return "no widget named '" + name + "' in " + placementFile->string();
    movePlacement(document, name, {result.settled.x, result.settled.y}, monitor);
    return std::nullopt;
  });
  return result;
}

}  // namespace olvero
