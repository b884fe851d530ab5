/*
 * Tells when a press becomes a drag and whether a release is a click.
 */
#include "desktop/DragTracker.h"

#include <cmath>

namespace olvero {

std::optional<Point> DragTracker::follow(Point pointer) {
  const Point offset = offsetAt(pointer);
  // Once dragging, every move returns its offset, even when the pointer comes back inside the
  // slop.
  if (!dragging_ && std::abs(offset.x) <= slop_ && std::abs(offset.y) <= slop_) return std::nullopt;
  dragging_ = true;
  return offset;
}

bool DragTracker::click(Point pointer) const {
  return !dragging_ && std::abs(pointer.x - pressed_.x) <= slop_ && std::abs(pointer.y - pressed_.y) <= slop_;
}

}  // namespace olvero
