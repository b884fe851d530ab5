#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/family/WidgetFamily.h"
#include "platform/layout/Geometry.h"

namespace olvero {

// Where the user wants a widget: on a monitor (named by its identity or its connector), at a
// position in points from its top-left corner. Without a monitor, the primary one; without a
// position, the first free place from the top-right corner (see FreePlace.h).
struct PlacementRequest {
  std::string name;  // the placement's own name, unique: its group in desktop.ini
  std::string kind;
  WidgetFamily family = WidgetFamily::systemMedium;
  std::optional<std::string> monitor;
  std::optional<Point> position;
  bool operator==(const PlacementRequest&) const = default;
};

// Both widgets in the medium size on the primary monitor, the reminders on top: what the host
// shows while there is no desktop.ini, and what the first edit writes into a new one.
std::vector<PlacementRequest> defaultPlacements();

}  // namespace olvero
