#include "platform/layout/ShapePath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace olvero {
namespace {

// A point of a corner in radii: `back` along the incoming edge from the corner point, `in`
// from that edge towards the inside.
struct CornerPoint {
  double back = 0;
  double in = 0;
};

// The first half of a corner, from where it leaves the incoming edge to the diagonal.
struct CornerHalf {
  CornerPoint start, control1, control2, middle;
};

// A quarter circle split at 45°: each eighth is a cubic whose handles are 4/3·tan(45°/4) long.
constexpr double kEighthHandle = 0.265216;
constexpr double kDiagonal = 0.292893;  // 1 − cos 45°: where a quarter circle crosses its diagonal
constexpr CornerHalf kCircularHalf{
    {1, 0},
    {1 - kEighthHandle, 0},
    {kDiagonal + kEighthHandle / std::numbers::sqrt2, kDiagonal - kEighthHandle / std::numbers::sqrt2},
    {kDiagonal, kDiagonal}};

// The continuous corner's middle sits a little further out than the circle's; its second
// control point is where the edge line meets the 45° tangent through the middle, which keeps
// three control points on the edge.
constexpr double kContinuousMiddle = 0.2915;
constexpr CornerHalf kContinuousHalf{
    {kContinuousCornerExtent, 0}, {1.088493, 0}, {2 * kContinuousMiddle, 0}, {kContinuousMiddle, kContinuousMiddle}};

CornerPoint mix(CornerPoint a, CornerPoint b, double t) {
  return {a.back + (b.back - a.back) * t, a.in + (b.in - a.in) * t};
}

CornerHalf mix(const CornerHalf& a, const CornerHalf& b, double t) {
  return {mix(a.start, b.start, t), mix(a.control1, b.control1, t), mix(a.control2, b.control2, t),
          mix(a.middle, b.middle, t)};
}

// One corner of the outline, travelling along `incoming` into `corner` and leaving along
// `outgoing` (unit vectors).
struct Corner {
  Point corner;
  Point incoming;
  Point outgoing;

  // The point of the first half; `mirrored` gives its reflection in the diagonal, on the
  // second half.
  Point at(CornerPoint p, double radius, bool mirrored = false) const {
    const double back = (mirrored ? p.in : p.back) * radius;
    const double along = (mirrored ? p.back : p.in) * radius;
    return {corner.x - back * incoming.x + along * outgoing.x, corner.y - back * incoming.y + along * outgoing.y};
  }
};

// The radius the outline of `shape` in `rect` bends with, and how much of a continuous bend it
// keeps (0: a quarter circle, 1: the whole continuous curve).
struct Corners {
  double radius = 0;
  double smoothing = 0;
  double extent() const { return radius * (1 + (kContinuousCornerExtent - 1) * smoothing); }
};

Corners cornersOf(const Rect& rect, const RoundedRectangle& shape) {
  const double limit = std::min(rect.size.width, rect.size.height) / 2;
  const double radius = std::clamp(shape.cornerRadius, 0.0, std::max(0.0, limit));
  double smoothing = 0;
  if (radius > 0 && shape.style == RoundedCornerStyle::continuous) {
    smoothing = std::clamp((limit / radius - 1) / (kContinuousCornerExtent - 1), 0.0, 1.0);
  }
  return {radius, smoothing};
}

}  // namespace

Path roundedRectanglePath(const Rect& rect, const RoundedRectangle& shape) {
  const Corners corners = cornersOf(rect, shape);
  const double radius = corners.radius;
  if (radius <= 0) {
    return {path::MoveTo{rect.origin}, path::LineTo{{rect.maxX(), rect.minY()}},
            path::LineTo{{rect.maxX(), rect.maxY()}}, path::LineTo{{rect.minX(), rect.maxY()}}, path::Close{}};
  }
  const CornerHalf half = mix(kCircularHalf, kContinuousHalf, corners.smoothing);

  const Corner outlineCorners[] = {
      {{rect.maxX(), rect.minY()}, {1, 0}, {0, 1}},
      {{rect.maxX(), rect.maxY()}, {0, 1}, {-1, 0}},
      {{rect.minX(), rect.maxY()}, {-1, 0}, {0, -1}},
      {{rect.minX(), rect.minY()}, {0, -1}, {1, 0}},
  };
  Path outline;
  // Start where the top-left corner hands over to the top edge.
  outline.push_back(path::MoveTo{outlineCorners[3].at(half.start, radius, true)});
  for (const Corner& corner : outlineCorners) {
    outline.push_back(path::LineTo{corner.at(half.start, radius)});
    outline.push_back(path::CurveTo{corner.at(half.control1, radius), corner.at(half.control2, radius),
                                    corner.at(half.middle, radius)});
    outline.push_back(path::CurveTo{corner.at(half.control2, radius, true), corner.at(half.control1, radius, true),
                                    corner.at(half.start, radius, true)});
  }
  outline.push_back(path::Close{});
  return outline;
}

bool roundedRectangleContains(const Rect& rect, const RoundedRectangle& shape, const Rect& inner) {
  if (inner.minX() < rect.minX() || inner.minY() < rect.minY() || inner.maxX() > rect.maxX() ||
      inner.maxY() > rect.maxY()) {
    return false;
  }
  const double bend = cornersOf(rect, shape).extent();
  // Each corner of `inner` against the quarter circle of radius `bend` in the corner of `rect`
  // it lies nearest to.
  const auto inside = [&](double x, double y) {
    const double centreX = std::clamp(x, rect.minX() + bend, rect.maxX() - bend);
    const double centreY = std::clamp(y, rect.minY() + bend, rect.maxY() - bend);
    const double dx = x - centreX;
    const double dy = y - centreY;
    return dx * dx + dy * dy <= bend * bend;
  };
  return inside(inner.minX(), inner.minY()) && inside(inner.maxX(), inner.minY()) &&
         inside(inner.minX(), inner.maxY()) && inside(inner.maxX(), inner.maxY());
}

Rect circleRect(const Rect& frame) {
  const double side = std::min(frame.size.width, frame.size.height);
  return {{frame.minX() + (frame.size.width - side) / 2, frame.minY() + (frame.size.height - side) / 2}, {side, side}};
}

}  // namespace olvero
