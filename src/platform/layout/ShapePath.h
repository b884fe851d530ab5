#pragma once

#include <variant>
#include <vector>

#include "platform/layout/Geometry.h"
#include "platform/views/RoundedRectangle.h"

namespace olvero {

// A shape's outline as plain data, for the renderer to trace and the tests to read.
namespace path {
struct MoveTo {
  Point point;
  bool operator==(const MoveTo&) const = default;
};
struct LineTo {
  Point point;
  bool operator==(const LineTo&) const = default;
};
// A cubic Bézier curve from the current point.
struct CurveTo {
  Point control1;
  Point control2;
  Point point;
  bool operator==(const CurveTo&) const = default;
};
struct Close {
  bool operator==(const Close&) const = default;
};
}  // namespace path

using PathElement = std::variant<path::MoveTo, path::LineTo, path::CurveTo, path::Close>;
using Path = std::vector<PathElement>;

// How far along each edge a continuous corner of radius r bends: it starts bending this many
// radii before the corner, where a quarter circle would start at one.
inline constexpr double kContinuousCornerExtent = 1.528665;

// The outline of `shape` filling `rect`, clockwise from the top edge.
//
// A circular corner is a quarter circle. A continuous corner is our own curve: two cubic
// halves that meet on the corner's diagonal, each with its first two control points on the
// straight edge, so its curvature rises from zero where it leaves the edge instead of jumping
// to 1/r; it starts `kContinuousCornerExtent` radii before the corner and passes through the
// diagonal about where the quarter circle would. The radius is capped at half the shorter
// side; when the bend of a continuous corner would not fit, the corner eases towards the
// quarter circle, so a short card still gets round ends.
Path roundedRectanglePath(const Rect& rect, const RoundedRectangle& shape);

// Whether `inner` lies wholly inside the outline of `shape` filling `rect`. It may answer no for
// a rectangle that just fits: each corner is taken for a quarter circle as wide as the corner's
// whole bend, which lies inside a continuous corner's curve.
bool roundedRectangleContains(const Rect& rect, const RoundedRectangle& shape, const Rect& inner);

// The square that a circle drawn in `frame` fills: centred, as wide as the shorter side.
Rect circleRect(const Rect& frame);

}  // namespace olvero
