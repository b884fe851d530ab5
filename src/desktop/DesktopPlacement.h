#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "desktop/PlacementRequest.h"
#include "platform/family/WidgetFamily.h"
#include "platform/layout/Geometry.h"

namespace olvero {

// A monitor as the session lays it out: its connector name ("HDMI-1", "HEADLESS-1"), its area
// in the session's coordinates, in points, and its identity (see MonitorIdentity.h) when the
// display offers one.
struct Monitor {
  std::string connector;
  Rect area;
  bool isPrimary = false;
  std::string identity = {};
  bool operator==(const Monitor&) const = default;
};

// Where a widget ends up.
struct PlacedWidget {
  std::string name;
  std::string kind;
  WidgetFamily family = WidgetFamily::systemMedium;
  std::string monitor;  // the connector of the monitor it shows on
  Point position;       // from that monitor's top-left corner, in points
  Rect frame;           // in the session's coordinates
  bool operator==(const PlacedWidget&) const = default;
};

// Widgets without a position go to the first free place from the top-right corner of their
// monitor, this far from its edges and this far from every other widget.
inline constexpr double kCornerMargin = 24;
inline constexpr double kStackGap = 16;

// Places every request in order. A monitor that is gone sends its widgets to the primary monitor
// (the first one when none is primary) until it returns; a position is clamped so that the
// whole widget lies on its monitor (at its top-left corner when the widget is larger). Widgets
// with a position are placed first; those without one then take free places in their order,
// and the top-right corner when there is none. Without any monitor nothing is placed.
std::vector<PlacedWidget> placeWidgets(std::span<const PlacementRequest> requests, std::span<const Monitor> monitors);

}  // namespace olvero
