#pragma once

#include <optional>
#include <span>

#include "platform/layout/Geometry.h"

namespace olvero {

// The first place on a monitor of `area` size (points, from its top-left corner) where a
// widget of `size` overlaps none of `occupied`, keeping `margin` from the monitor's edges and
// `gap` from every other widget. Places are tried from the top-right corner down, then column
// by column to the left, so that widgets fill the corner stack first. Candidates are the
// corner and the places just below or just left of another widget. Nothing when none fits.
std::optional<Point> firstFreePlace(Size size, Size area, std::span<const Rect> occupied, double margin, double gap);

}  // namespace olvero
