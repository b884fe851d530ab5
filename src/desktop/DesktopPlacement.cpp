#include "desktop/DesktopPlacement.h"

#include <algorithm>
#include <map>

#include "platform/layout/WidgetCanvas.h"

namespace olvero {
namespace {

const Monitor* monitorFor(const PlacementRequest& request, std::span<const Monitor> monitors) {
  if (monitors.empty()) return nullptr;
  if (request.monitor) {
    for (const Monitor& monitor : monitors) {
      if (monitor.connector == *request.monitor) return &monitor;
    }
  }
  for (const Monitor& monitor : monitors) {
    if (monitor.isPrimary) return &monitor;
  }
  return &monitors.front();
}

double clamped(double value, double limit) { return std::max(0.0, std::min(value, limit)); }

}  // namespace

std::vector<PlacementRequest> defaultPlacements() {
  const auto medium = [](std::string name, std::string kind) {
    PlacementRequest request;
    request.name = std::move(name);
    request.kind = std::move(kind);
    request.family = WidgetFamily::systemMedium;
    return request;
  };
  return {medium("reminders", "RemindersWidget"), medium("suggestions", "SuggestionsWidget")};
}

std::vector<PlacedWidget> placeWidgets(std::span<const PlacementRequest> requests, std::span<const Monitor> monitors) {
  std::vector<PlacedWidget> placed;
  // How far down the corner stack of each monitor is filled.
  std::map<std::string, double> stackBottom;
  for (const PlacementRequest& request : requests) {
    const Monitor* monitor = monitorFor(request, monitors);
    if (!monitor) continue;
    const Size size = widgetSize(request.family);
    Point position;
    if (request.position) {
      position = *request.position;
    } else {
      auto [bottom, added] = stackBottom.try_emplace(monitor->connector, kCornerMargin - kStackGap);
      position = {monitor->area.size.width - kCornerMargin - size.width, bottom->second + kStackGap};
      bottom->second = position.y + size.height;
    }
    position = {clamped(position.x, monitor->area.size.width - size.width),
                clamped(position.y, monitor->area.size.height - size.height)};
    placed.push_back({.name = request.name,
                      .kind = request.kind,
                      .family = request.family,
                      .monitor = monitor->connector,
                      .position = position,
                      .frame = {{monitor->area.origin.x + position.x, monitor->area.origin.y + position.y}, size}});
  }
  return placed;
}

}  // namespace olvero
