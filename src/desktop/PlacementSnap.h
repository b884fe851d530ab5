#pragma once

#include <span>

#include "platform/layout/Geometry.h"

namespace olvero {

// The grid a dragged widget settles on, in points, and how near (in points) one of its edges
// must come to another widget's edge, or to the monitor's, to line up with it.
inline constexpr double kSnapGrid = 8;
inline constexpr double kSnapDistance = 8;

// Where a widget of `size` dropped at `proposed` (points from the monitor's top-left corner)
// settles: on each axis independently, an edge that comes within kSnapDistance of an edge of
// one of `others` or of `area` (the monitor's work area, in the same coordinates) lines up with
// it (the nearest wins); otherwise the position rounds to the grid. The result keeps the whole
// widget inside the area.
Point snappedPosition(Point proposed, Size size, const Rect& area, std::span<const Rect> others);

}  // namespace olvero
