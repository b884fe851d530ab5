#pragma once

#include "platform/layout/Geometry.h"
#include "platform/layout/LayoutNode.h"
#include "platform/layout/TextMeasurer.h"
#include "platform/views/EnvironmentValues.h"
#include "platform/views/LocalizationTable.h"
#include "platform/views/View.h"

namespace olvero {

// The layout protocol of the view framework stand-in, in three steps:
//
//   1. Sizing, bottom-up. A parent proposes a size to a child; the child answers with the
//      size it takes for that proposal, after asking its own children. A proposal may be
//      infinite on an axis. A child may be asked several times (a stack asks what it takes
//      when offered nothing and when offered everything, to learn how flexible it is); its
//      answer depends on the proposal alone, so each answer is worked out once per pass.
//   2. Placing, top-down. The parent gives each child a frame of the size the child answered,
//      where its own rule puts it (stack order and spacing, padding, alignment), together with
//      the proposal that answer was for; the child then places its children inside that frame.
//   3. Drawing. The renderer walks the finished `LayoutNode` tree and never asks a view
//      anything.
//
// The tree of views is only read: the result is a separate tree of frames, so one view tree
// can be laid out at two sizes. What each view kind and modifier answers and where it places
// its child are the pure functions of StackLayout.h and FrameLayout.h; the rules in short:
//   - stacks share their length as `shareStackLength` says (equal children alike), pass their
//     offer across the axis to every child, are as thick as their thickest child and line
//     children up across by their alignment;
//   - a text takes the lines it needs within the offered width, up to its line limit, and
//     fewer when the offered height holds fewer, by the lines' own heights, which differ from
//     script to script (never less than one); its line breaks start
//     new lines, which count against the limit. An infinite offer to a text counts as the
//     longer side of the layout's bounds, which nothing can be seen beyond: a text is only
//     ever measured for what can be seen, so that its length does not decide the cost;
//   - a symbol image takes its square whatever it is offered;
//   - a spacer takes at least its minimum along its stack's axis and nothing across it;
//     a divider is one device pixel thick and spans what it is offered across its stack;
//   - colours, gradients and circles take all they are offered;
//   - `font`, `foregroundColor` and `lineLimit` set the value for everything inside; the
//     innermost setting wins.
//
// Everything above is worked out left to right; in a right-to-left environment the placed tree
// is then mirrored as a whole (LayoutMirroring.h), so no rule needs a case for the direction.

// What the layout needs besides the tree.
struct LayoutEnvironment {
  EnvironmentValues values;
  double displayScale = 2;  // device pixels per point
  LocalizationTable localization;
};

// The font and colour of a text or symbol that nothing in its tree sets: the platform's body
// text style and its primary label colour.
inline constexpr double kDefaultFontSize = 17;

// Lays out `view` in `bounds`: proposes the bounds' size and centres the size the view takes
// in them, as a host places the view it is given.
LayoutNode layout(const View& view, const Rect& bounds, const LayoutEnvironment& environment, TextMeasurer& measurer);

}  // namespace olvero
