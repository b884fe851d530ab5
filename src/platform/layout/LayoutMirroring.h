#pragma once

#include "platform/layout/Geometry.h"
#include "platform/layout/LayoutNode.h"

namespace olvero {

// A right-to-left layout is the left-to-right one mirrored across the vertical centre line of
// `bounds`, as the platform flips its coordinate space for such a layout: stacks then run from
// the right, leading alignments and paddings sit on the right and trailing ones on the left.
// Only positions flip. What is drawn inside a frame is not mirrored: texts keep their glyphs
// (their paragraphs are set right to left when drawn) and symbols theirs, since none of the
// symbols we draw points a way. A gradient's start and end points flip with its frame.
// Paddings and frame alignments keep their leading and trailing names; drawing reads neither.
void mirrorHorizontally(LayoutNode& node, const Rect& bounds);

}  // namespace olvero
