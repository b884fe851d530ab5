#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/layout/Geometry.h"
#include "platform/layout/SystemSymbol.h"
#include "platform/views/Alignment.h"
#include "platform/views/Color.h"
#include "platform/views/Font.h"
#include "platform/views/Gradient.h"
#include "platform/views/RoundedRectangle.h"
#include "platform/views/UnitPoint.h"

namespace olvero {

// What one frame of a laid-out tree holds: everything drawing needs, with the values a
// subtree inherits (font, colour, line limit) already resolved and texts already localized.
// Colours stay symbolic; the renderer resolves them for its colour scheme.
namespace item {

struct Stack {
  Axis axis = Axis::vertical;
  bool operator==(const Stack&) const = default;
};

struct Text {
  std::string text;  // as shown: verbatim, or the localized string
  Font font;
  Color color;
  std::optional<int> lineLimit;     // the lines shown at most, fewer when the height ran out
  std::optional<double> wrapWidth;  // the width the text was wrapped within; absent: unbounded
  bool operator==(const Text&) const = default;
};

// A symbol image; `symbol` is absent for a name the platform does not know, which draws
// nothing.
struct Symbol {
  std::string systemName;
  std::optional<SystemSymbol> symbol;
  Font font;
  Color color;
  bool operator==(const Symbol&) const = default;
};

struct Spacer {
  bool operator==(const Spacer&) const = default;
};

// A hairline running along `axis` across its frame, in the platform's separator colour.
struct Divider {
  Axis axis = Axis::horizontal;
  bool operator==(const Divider&) const = default;
};

struct Circle {
  Color fill;
  bool operator==(const Circle&) const = default;
};

// A colour used as a view, filling its frame.
struct Fill {
  Color color;
  bool operator==(const Fill&) const = default;
};

struct LinearGradient {
  Gradient gradient;
  UnitPoint startPoint;
  UnitPoint endPoint;
  bool operator==(const LinearGradient&) const = default;
};

// The modifiers that keep a frame of their own around one child.
struct Padding {
  EdgeInsets insets;
  bool operator==(const Padding&) const = default;
};

struct Frame {
  Alignment alignment;
  bool operator==(const Frame&) const = default;
};

// A colour filling the frame, behind the child.
struct Background {
  Color color;
  bool operator==(const Background&) const = default;
};

// The child is drawn only inside `shape` set in this frame.
struct Clip {
  RoundedRectangle shape;
  bool operator==(const Clip&) const = default;
};

// The child is drawn as one layer at this opacity.
struct Opacity {
  double opacity = 1;
  bool operator==(const Opacity&) const = default;
};

}  // namespace item

using LayoutItem =
    std::variant<item::Stack, item::Text, item::Symbol, item::Spacer, item::Divider, item::Circle, item::Fill,
                 item::LinearGradient, item::Padding, item::Frame, item::Background, item::Clip, item::Opacity>;

// One view, or one modifier around a view, where the layout put it. A view with modifiers is
// a chain: the outermost modifier's node holds the next one in, down to the view itself.
struct LayoutNode {
  LayoutItem item;
  Rect frame;  // in the coordinates of the whole layout
  std::vector<LayoutNode> children;

  bool operator==(const LayoutNode&) const = default;
};

}  // namespace olvero
