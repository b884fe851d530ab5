#include "desktop/FreePlace.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace olvero {

std::optional<Point> firstFreePlace(Size size, const Rect& area, std::span<const Rect> occupied, double margin,
                                    double gap) {
  FreePlaces places(area, margin, gap);
  for (const Rect& taken : occupied) places.occupy(taken);
  return places.find(size);
}

void FreePlaces::occupy(const Rect& taken) {
  if (!taken_.emplace(taken.minX(), taken.minY(), taken.size.width, taken.size.height).second) return;
  byLeftEdge_.emplace(taken.minX(), taken);
  widest_ = std::max(widest_, taken.size.width);
}

std::optional<double> FreePlaces::firstFreeRow(double x, Size size) const {
  // The widgets too close to the column on the x axis (as in "tooClose" below): a widget's left
  // edge is less than `widest_` left of its right edge, which bounds the range to look at.
  std::vector<Rect> near;
  const auto first = byLeftEdge_.upper_bound(x - gap_ - widest_ - 1);
  for (auto other = first; other != byLeftEdge_.end() && other->first < x + size.width + gap_; ++other) {
    if (x - gap_ < other->second.maxX()) near.push_back(other->second);
  }
  std::sort(near.begin(), near.end(), [](const Rect& a, const Rect& b) { return a.minY() < b.minY(); });
  // Down the column: a widget that comes too close pushes the row to just below it. Those above
  // the row stay above it as it moves down, those below the row plus the widget stay below.
  double y = area_.minY() + margin_;
  for (const Rect& other : near) {
    if (!(other.minY() < y + size.height + gap_)) break;
    if (y - gap_ < other.maxY()) y = std::max(y, other.maxY() + gap_);
  }
  if (y + size.height > area_.maxY() - margin_) return std::nullopt;
  return y;
}

std::optional<Point> FreePlaces::find(Size size) {
  const double corner = area_.maxX() - margin_ - size.width;
  auto& resume = resumeAt_.try_emplace({size.width, size.height}, corner).first->second;
  if (!resume) return std::nullopt;
  const double leftmost = area_.minX() + margin_;
  const auto tryColumn = [&](double x) -> std::optional<Point> {
    if (x < leftmost || x + size.width > area_.maxX() - margin_ || x > *resume) return std::nullopt;
    if (const auto y = firstFreeRow(x, size)) return Point{x, *y};
    return std::nullopt;
  };
  // The corner's column, then the columns just left of each widget, right to left.
  std::optional<Point> found = tryColumn(corner);
  // The left edges whose columns lie right of where the search resumes are skipped at once.
  auto edge = byLeftEdge_.upper_bound(*resume + gap_ + size.width + 1);
  for (double previous = corner; !found && edge != byLeftEdge_.begin();) {
    --edge;
    const double x = edge->first - gap_ - size.width;
    if (x < leftmost) break;
    if (x == previous || x >= corner) continue;
    previous = x;
    found = tryColumn(x);
  }
  resume = found ? std::optional(found->x) : std::nullopt;
  return found;
}

}  // namespace olvero
