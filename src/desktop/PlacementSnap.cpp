#include "desktop/PlacementSnap.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace olvero {
namespace {

// One axis: `start` and `length` of the dragged widget, the edges it may line up with.
double snappedAxis(double start, double length, double extent, const std::vector<double>& edges) {
  double best = 0;
  double bestDistance = kSnapDistance + 1;
  for (const double edge : edges) {
    // Its leading edge on the other edge, or its trailing one.
    for (const double candidate : {edge, edge - length}) {
      const double distance = std::abs(candidate - start);
      if (distance <= kSnapDistance && distance < bestDistance) {
        best = candidate;
        bestDistance = distance;
      }
    }
  }
  const double settled = bestDistance <= kSnapDistance ? best : std::round(start / kSnapGrid) * kSnapGrid;
  return std::clamp(settled, 0.0, std::max(0.0, extent - length));
}

}  // namespace

Point snappedPosition(Point proposed, Size size, Size area, std::span<const Rect> others) {
  std::vector<double> xs = {0, area.width};
  std::vector<double> ys = {0, area.height};
  for (const Rect& other : others) {
    xs.insert(xs.end(), {other.minX(), other.maxX()});
    ys.insert(ys.end(), {other.minY(), other.maxY()});
  }
  return {snappedAxis(proposed.x, size.width, area.width, xs), snappedAxis(proposed.y, size.height, area.height, ys)};
}

}  // namespace olvero
