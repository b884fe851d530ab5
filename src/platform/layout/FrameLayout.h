#pragma once

#include <optional>

#include "platform/layout/Geometry.h"
#include "platform/views/Alignment.h"
#include "platform/views/EdgeSet.h"

namespace olvero {

// The arithmetic of the modifiers that change a view's frame, one function per rule.

// `padding(edges, length)`: `length` on each edge of the set, nothing on the others.
EdgeInsets paddingInsets(EdgeSet edges, double length);
// What a padded child is offered: the offer less the padding, never below zero; an infinite
// length stays infinite.
ProposedSize insetProposal(ProposedSize offered, const EdgeInsets& insets);
// The padded view's size: the child's plus the padding.
Size outsetSize(Size child, const EdgeInsets& insets);

// `frame(width:height:)`: a given length replaces the offer to the child and is the frame's
// length whatever the child takes; an absent one passes the offer on and takes the child's.
ProposedSize fixedFrameProposal(ProposedSize offered, std::optional<double> width, std::optional<double> height);
Size fixedFrameSize(Size child, std::optional<double> width, std::optional<double> height);

// `frame(maxWidth:maxHeight:)` on one axis: with a maximum, the frame takes what it is offered,
// no more than the maximum and no less than its child; an infinite maximum therefore fills the
// offer. Without one it takes its child's length. The child is offered the offer, capped by
// the maximum.
double flexibleFrameProposal(double offered, std::optional<double> maximum);
double flexibleFrameLength(double offered, double child, std::optional<double> maximum);

// Where a child of `child` size goes inside `container` by `alignment`. A child larger than
// its container overhangs it evenly when centred.
Point alignedOrigin(const Rect& container, Size child, Alignment alignment);
double alignedOffset(double space, double length, HorizontalAlignment alignment);
double alignedOffset(double space, double length, VerticalAlignment alignment);

}  // namespace olvero
