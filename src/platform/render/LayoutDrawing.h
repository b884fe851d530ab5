#pragma once

#include <cairo.h>

#include <vector>

#include "platform/layout/LayoutNode.h"
#include "platform/render/PangoTextMeasurer.h"
#include "platform/views/Color.h"

namespace olvero {

// Step 3 of the layout protocol: draws a laid-out tree, reading nothing but the tree.
// Colours resolve for `scheme`; texts are drawn from the layouts `measurer` made when it
// measured them. `displayScale` (device pixels per point) puts hairlines on whole pixels.
//
// An opacity is applied to its subtree as one layer: overlapping parts do not show through
// each other. Only a subtree with two or more marks needs a layer of its own; a single mark
// (a divider at 0.3, say) is drawn with its alpha scaled instead, which looks the same.
void drawLayout(cairo_t* context, const LayoutNode& root, ColorScheme scheme, double displayScale,
                PangoTextMeasurer& measurer);

// Laid-out trees drawn one over the other inside `shape` set in `frame`, as a `clipShape`
// draws its child. A clip is pushed only when something reaches into the shape's corners: a
// fill of the whole frame is otherwise drawn as the shape itself, and the rest as it is.
void drawClippedLayouts(cairo_t* context, const Rect& frame, const RoundedRectangle& shape,
                        const std::vector<const LayoutNode*>& trees, ColorScheme scheme, double displayScale,
                        PangoTextMeasurer& measurer);

}  // namespace olvero
