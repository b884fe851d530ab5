/*
 * Places widgets in two passes: those with a saved position first, then each other one in a free
 * place left on its monitor. Taken areas are tracked per monitor connector, and a request with no
 * monitor is left out.
 */
#include "desktop/DesktopPlacement.h"

#include <algorithm>
#include <map>

#include "desktop/FreePlace.h"
#include "desktop/MonitorIdentity.h"
#include "desktop/WorkArea.h"
#include "platform/layout/WidgetCanvas.h"

namespace olvero {
namespace {

// Returns the named monitor, else the primary one, else the first; it is null only when there are
// no monitors.
const Monitor* monitorFor(const PlacementRequest& request, std::span<const Monitor> monitors) {
  if (monitors.empty()) return nullptr;
  if (request.monitor) {
    for (const Monitor& monitor : monitors) {
      // Two monitors of one model that offer no serial number share an identity, which then
      // names neither: only their connectors tell them apart.
      const bool shared = std::count_if(monitors.begin(), monitors.end(),
                                        [&](const Monitor& other) { return other.identity == monitor.identity; }) > 1;
      if (namesMonitor(*request.monitor, shared ? std::string_view() : monitor.identity, monitor.connector)) {
        return &monitor;
      }
    }
  }
  for (const Monitor& monitor : monitors) {
    if (monitor.isPrimary) return &monitor;
  }
  return &monitors.front();
}

}  // namespace

std::vector<PlacedWidget> placeWidgets(std::span<const PlacementRequest> requests, std::span<const Monitor> monitors) {
  // Indexed like the requests, so the result keeps their order across both passes.
  std::vector<std::optional<PlacedWidget>> placed(requests.size());
  // What is already taken on each monitor, in its own coordinates.
  std::map<std::string, FreePlaces> occupied;
  const auto placesOn = [&](const Monitor& monitor) -> FreePlaces& {
    // Made on first use from the monitor's placement area, margin and gap.
    return occupied.try_emplace(monitor.connector, placementArea(monitor), kCornerMargin, kStackGap).first->second;
  };
  const auto place = [&](std::size_t index, const Monitor& monitor, Point position) {
    const PlacementRequest& request = requests[index];
    const Size size = widgetSize(request.family);
    const Rect area = placementArea(monitor);
    // The widget is marked taken where keptInside leaves it, not where it was asked for.
    position = keptInside(position, size, area);
    placesOn(monitor).occupy({position, size});
    // frame adds the monitor's origin to give global coordinates, while position stays relative to
    // the monitor.
    placed[index] =
        PlacedWidget{.name = request.name,
                     .kind = request.kind,
                     .family = request.family,
                     .monitor = monitor.connector,
                     .position = position,
                     .frame = {{monitor.area.origin.x + position.x, monitor.area.origin.y + position.y}, size},
                     .workArea = area};
  };
  for (std::size_t i = 0; i < requests.size(); ++i) {
    const Monitor* monitor = monitorFor(requests[i], monitors);
    if (monitor && requests[i].position) place(i, *monitor, *requests[i].position);
  }
  for (std::size_t i = 0; i < requests.size(); ++i) {
    const Monitor* monitor = monitorFor(requests[i], monitors);
    if (!monitor || requests[i].position) continue;
    const Size size = widgetSize(requests[i].family);
    // find sees every saved widget and each widget already placed on this monitor.
    const auto free = placesOn(*monitor).find(size);
    const Rect area = placementArea(*monitor);
    // With no free place, the widget goes against the top-right corner, one margin in from the
    // right and top edges.
    place(i, *monitor, free.value_or(Point{area.maxX() - kCornerMargin - size.width, area.minY() + kCornerMargin}));
  }
  std::vector<PlacedWidget> result;
  // The empty slots are requests that had no monitor.
  for (auto& widget : placed) {
    if (widget) result.push_back(std::move(*widget));
  }
  return result;
}

}  // namespace olvero
