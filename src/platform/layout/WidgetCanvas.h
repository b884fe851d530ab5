#pragma once

#include <optional>

#include "platform/family/WidgetFamily.h"
#include "platform/layout/Geometry.h"
#include "platform/layout/Layout.h"
#include "platform/views/RoundedRectangle.h"

namespace olvero {

// The widget as the host lays it out: a rounded canvas of the family's size, the container
// background filling all of it, the entry view inside the host's content margins.

// The canvas of each size, as on large phones: small 170 × 170, medium 364 × 170,
// large 364 × 382 points.
Size widgetSize(WidgetFamily family);

// The canvas outline: continuous corners of 22 points, the radius the phone hosts give their
// widgets at these sizes.
inline constexpr RoundedRectangle kWidgetShape{22, RoundedCornerStyle::continuous};

// The host keeps the entry view 12 points from every edge; the container background alone
// reaches the edges, and the widgets' own padding (4 or 8 points) comes on top. The phone
// hosts keep about 16, but our system font runs wider than the platform's, and at 16 the small
// widgets' headers no longer fit on one line.
inline constexpr double kWidgetContentMargin = 12;
Rect widgetContentRect(WidgetFamily family);

struct WidgetLayout {
  Size size;
  std::optional<LayoutNode> background;  // absent: the view sets no container background
  LayoutNode content;
};

// Lays out a widget's whole tree for `environment.values.widgetFamily`. The container
// background is the content of the first `containerBackground` modifier in the tree, the root's
// own outermost first; it is laid out over the whole canvas, and the tree, without it, in the
// content margins.
WidgetLayout layoutWidget(const View& view, const LayoutEnvironment& environment, TextMeasurer& measurer);

}  // namespace olvero
