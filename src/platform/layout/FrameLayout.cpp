/*
 * Computes frame-modifier arithmetic as free functions on sizes and insets: padding turns an edge
 * set into insets, shrinks the offer to the child and grows the child's size back; fixed and
 * flexible frames choose what the child is offered and the frame's own length; alignment places a
 * child inside a container rect.
 */
#include "platform/layout/FrameLayout.h"

#include <algorithm>

namespace olvero {

EdgeInsets paddingInsets(EdgeSet edges, double length) {
  switch (edges) {
    case EdgeSet::all: return {length, length, length, length};
    // Insets are top, leading, bottom, trailing, so horizontal fills the second and fourth.
    case EdgeSet::horizontal: return {0, length, 0, length};
    case EdgeSet::vertical: return {length, 0, length, 0};
    case EdgeSet::top: return {length, 0, 0, 0};
  }
  // A value outside the enumerators gets no padding.
  return {};
}

ProposedSize insetProposal(ProposedSize offered, const EdgeInsets& insets) {
  // Offer 100 wide with 16 on each side leaves 68; offer 20 clamps to 0 rather than going
  // negative.
  return {std::max(0.0, offered.width - insets.leading - insets.trailing),
          std::max(0.0, offered.height - insets.top - insets.bottom)};
}

Size outsetSize(Size child, const EdgeInsets& insets) {
  return {child.width + insets.leading + insets.trailing, child.height + insets.top + insets.bottom};
}

ProposedSize fixedFrameProposal(ProposedSize offered, std::optional<double> width, std::optional<double> height) {
  return {width.value_or(offered.width), height.value_or(offered.height)};
}

Size fixedFrameSize(Size child, std::optional<double> width, std::optional<double> height) {
  return {width.value_or(child.width), height.value_or(child.height)};
}

double flexibleFrameProposal(double offered, std::optional<double> maximum) {
  // An infinite maximum leaves the offer as it is.
  return maximum ? std::min(offered, *maximum) : offered;
}

double flexibleFrameLength(double offered, double child, std::optional<double> maximum) {
  if (!maximum) return child;
  // Offer 300, maximum 200: a child of 50 gives 200, a child of 250 gives 250.
  return std::max(child, std::min(offered, *maximum));
}

double alignedOffset(double space, double length, HorizontalAlignment alignment) {
  switch (alignment) {
    case HorizontalAlignment::leading: return 0;
    // Space 100, length 140 gives -20, so the child overhangs 20 on each side.
    case HorizontalAlignment::center: return (space - length) / 2;
    case HorizontalAlignment::trailing: return space - length;
  }
  return 0;
}

double alignedOffset(double space, double length, VerticalAlignment alignment) {
  switch (alignment) {
    case VerticalAlignment::top: return 0;
    case VerticalAlignment::center: return (space - length) / 2;
    case VerticalAlignment::bottom: return space - length;
  }
  return 0;
}

Point alignedOrigin(const Rect& container, Size child, Alignment alignment) {
  // Offsets are relative to the container's origin, so they are added to its minimum corner.
  return {container.minX() + alignedOffset(container.size.width, child.width, alignment.horizontal),
          container.minY() + alignedOffset(container.size.height, child.height, alignment.vertical)};
}

}  // namespace olvero
