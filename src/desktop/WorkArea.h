#pragma once

#include "platform/layout/Geometry.h"

namespace olvero {

struct Monitor;

// The part of `monitor` the widgets are kept inside, in points from its top-left corner: its work
// area (what the panels and docks along its edges leave free), or the whole monitor when the
// display tells none, or one that is not on this monitor or leaves nothing of it.
Rect placementArea(const Monitor& monitor);

// `position` moved as little as it takes for a widget of `size` there to lie inside `area`; a
// widget larger than the area is kept at the area's top-left corner.
Point keptInside(Point position, Size size, const Rect& area);

}  // namespace olvero
