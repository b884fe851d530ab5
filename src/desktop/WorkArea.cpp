#include "desktop/WorkArea.h"

#include <algorithm>

#include "desktop/DesktopPlacement.h"

namespace olvero {

Rect placementArea(const Monitor& monitor) {
  const Rect& whole = monitor.area;
  const Rect& work = monitor.workArea;
  const double left = std::max(whole.minX(), work.minX());
  const double top = std::max(whole.minY(), work.minY());
  const double right = std::min(whole.maxX(), work.maxX());
  const double bottom = std::min(whole.maxY(), work.maxY());
  if (right <= left || bottom <= top) return {{0, 0}, whole.size};
  return {{left - whole.minX(), top - whole.minY()}, {right - left, bottom - top}};
}

Point keptInside(Point position, Size size, const Rect& area) {
  // Right and bottom first, so that a widget larger than the area keeps its top-left corner.
  const double x = std::max(area.minX(), std::min(position.x, area.maxX() - size.width));
  const double y = std::max(area.minY(), std::min(position.y, area.maxY() - size.height));
  return {x, y};
}

}  // namespace olvero
