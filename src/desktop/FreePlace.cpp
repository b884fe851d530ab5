#include "desktop/FreePlace.h"

#include <algorithm>
#include <vector>

namespace olvero {
namespace {

// Whether the two rectangles share any area once `a` is grown by `gap` on every side.
bool tooClose(const Rect& a, const Rect& b, double gap) {
  return a.minX() - gap < b.maxX() && b.minX() < a.maxX() + gap && a.minY() - gap < b.maxY() &&
         b.minY() < a.maxY() + gap;
}

}  // namespace

std::optional<Point> firstFreePlace(Size size, Size area, std::span<const Rect> occupied, double margin, double gap) {
  std::vector<double> columns = {area.width - margin - size.width};
  std::vector<double> rows = {margin};
  for (const Rect& other : occupied) {
    columns.push_back(other.minX() - gap - size.width);
    rows.push_back(other.maxY() + gap);
  }
  // Right to left, then top to bottom within a column.
  std::sort(columns.begin(), columns.end(), std::greater<>());
  std::sort(rows.begin(), rows.end());
  for (const double x : columns) {
    if (x < margin || x + size.width > area.width - margin) continue;
    for (const double y : rows) {
      if (y < margin || y + size.height > area.height - margin) continue;
      const Rect candidate{{x, y}, size};
      if (std::none_of(occupied.begin(), occupied.end(),
                       [&](const Rect& other) { return tooClose(candidate, other, gap); })) {
        return Point{x, y};
      }
    }
  }
  return std::nullopt;
}

}  // namespace olvero
