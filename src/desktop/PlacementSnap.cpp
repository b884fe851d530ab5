#include "desktop/PlacementSnap.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "desktop/WorkArea.h"

namespace olvero {
namespace {

// One axis: `start` and `length` of the dragged widget, the edges it may line up with.
double snappedAxis(double start, double length, const std::vector<double>& edges) {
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
  return bestDistance <= kSnapDistance ? best : std::round(start / kSnapGrid) * kSnapGrid;
}

}  // namespace

Point snappedPosition(Point proposed, Size size, const Rect& area, std::span<const Rect> others) {
  std::vector<double> xs = {area.minX(), area.maxX()};
  std::vector<double> ys = {area.minY(), area.maxY()};
  for (const Rect& other : others) {
    xs.insert(xs.end(), {other.minX(), other.maxX()});
    ys.insert(ys.end(), {other.minY(), other.maxY()});
  }
  return keptInside({snappedAxis(proposed.x, size.width, xs), snappedAxis(proposed.y, size.height, ys)}, size, area);
}

}  // namespace olvero
