/*
 * Walks a placed tree recursively, reflecting each frame across the vertical centre of the bounds
 * and flipping gradient points horizontally.
 */
#include "platform/layout/LayoutMirroring.h"

namespace olvero {
namespace {

void mirror(LayoutNode& node, double left, double right) {
  // In bounds 0 to 100, a frame at x 10 and width 20 (maxX 30) moves to x 70.
  node.frame.origin.x = left + right - node.frame.maxX();
  if (auto* gradient = std::get_if<item::LinearGradient>(&node.item)) {
    gradient->startPoint.x = 1 - gradient->startPoint.x;
    gradient->endPoint.x = 1 - gradient->endPoint.x;
  }
  for (LayoutNode& child : node.children) mirror(child, left, right);
}

}  // namespace

void mirrorHorizontally(LayoutNode& node, const Rect& bounds) { mirror(node, bounds.minX(), bounds.maxX()); }

}  // namespace olvero
