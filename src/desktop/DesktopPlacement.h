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
// in the session's coordinates, in points, its identity (see MonitorIdentity.h) when the display
// offers one, and its work area, in the session's coordinates too: what the panels and docks
// along its edges leave free (empty when the display tells none; see WorkArea.h).
struct Monitor {
  std::string connector;
  Rect area;
  bool isPrimary = false;
  std::string identity = {};
  Rect workArea = {};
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
  Rect workArea = {};   // the part of its monitor it is kept inside, from the monitor's top-left corner
  bool operator==(const PlacedWidget&) const = default;
};

// Widgets without a position go to the first free place from the top-right corner of their
// monitor's work area, this far from its edges and this far from every other widget.
inline constexpr double kCornerMargin = 24;
inline constexpr double kStackGap = 16;

// Places every request in order. A monitor that is gone sends its widgets to the primary monitor
// (the first one when none is primary) until it returns. Positions count from the monitor's
// top-left corner, whatever its panels; one is shown clamped so that the whole widget lies in the
// monitor's work area (see WorkArea.h): a position under a panel shows the widget just beside the
// panel. Widgets with a position are placed first; those without one then take free places in the
// work area in their order, and its top-right corner when there is none. Without any monitor
// nothing is placed.
std::vector<PlacedWidget> placeWidgets(std::span<const PlacementRequest> requests, std::span<const Monitor> monitors);

}  // namespace olvero
