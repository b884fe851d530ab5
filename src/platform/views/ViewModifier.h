#pragma once

#include <limits>
#include <optional>
#include <string_view>
#include <variant>

#include "platform/url/URL.h"
#include "platform/views/Alignment.h"
#include "platform/views/Color.h"
#include "platform/views/EdgeSet.h"
#include "platform/views/Font.h"
#include "platform/views/Indirect.h"
#include "platform/views/RoundedRectangle.h"

namespace olvero {

struct View;

// Where the host draws a container background: behind the whole widget.
enum class ContainerBackgroundPlacement { widget };
std::string_view toString(ContainerBackgroundPlacement placement);

// A frame maximum that fills all the space offered.
inline constexpr double kInfinity = std::numeric_limits<double>::infinity();

// What a view is changed by. A view keeps its modifiers in the order they were applied, each
// wrapping everything before it: padding then a background colours the padding too, a
// background then padding leaves the padding clear. `name` is the modifier's name as the view
// code spells it.
namespace modifier {

struct Padding {
  static constexpr std::string_view name = "padding";
  EdgeSet edges = EdgeSet::all;
  double length = 0;
  bool operator==(const Padding&) const = default;
};

// A fixed size on the axes given; on an absent one the frame takes its child's size.
struct Frame {
  static constexpr std::string_view name = "frame";
  std::optional<double> width = std::nullopt;
  std::optional<double> height = std::nullopt;
  Alignment alignment = Alignment::center;
  bool operator==(const Frame&) const = default;
};

// At most `maxWidth` by `maxHeight`: infinite maxima fill all the space offered, and the child
// is placed inside by `alignment`. An absent maximum takes the child's size on that axis.
struct FlexibleFrame {
  static constexpr std::string_view name = "frame";
  std::optional<double> maxWidth = std::nullopt;
  std::optional<double> maxHeight = std::nullopt;
  Alignment alignment = Alignment::center;
  bool operator==(const FlexibleFrame&) const = default;
};

// Fills the bounds of the view, behind it.
struct Background {
  static constexpr std::string_view name = "background";
  olvero::Color color;
  bool operator==(const Background&) const = default;
};

struct ClipShape {
  static constexpr std::string_view name = "clipShape";
  RoundedRectangle shape;
  bool operator==(const ClipShape&) const = default;
};

struct Opacity {
  static constexpr std::string_view name = "opacity";
  double opacity = 1;
  bool operator==(const Opacity&) const = default;
};

// Texts inside show at most this many lines, cut off at the tail beyond; no number lifts a
// limit set further out.
struct LineLimit {
  static constexpr std::string_view name = "lineLimit";
  std::optional<int> lines;
  bool operator==(const LineLimit&) const = default;
};

// Like `ForegroundColor`, this sets the value for the whole subtree; a value set further in
// wins over one set further out.
struct Font {
  static constexpr std::string_view name = "font";
  olvero::Font font;
  bool operator==(const Font&) const = default;
};

struct ForegroundColor {
  static constexpr std::string_view name = "foregroundColor";
  olvero::Color color;
  bool operator==(const ForegroundColor&) const = default;
};

// The link the host opens when the user taps the widget.
struct WidgetURL {
  static constexpr std::string_view name = "widgetURL";
  URL url;
  bool operator==(const WidgetURL&) const = default;
};

// A view the host draws behind the whole widget, with its content placed by `alignment`.
struct ContainerBackground {
  static constexpr std::string_view name = "containerBackground";
  ContainerBackgroundPlacement placement = ContainerBackgroundPlacement::widget;
  Alignment alignment = Alignment::center;
  Indirect<View> content;
  bool operator==(const ContainerBackground&) const = default;
};

}  // namespace modifier

using Modifier = std::variant<modifier::Padding, modifier::Frame, modifier::FlexibleFrame, modifier::Background,
                              modifier::ClipShape, modifier::Opacity, modifier::LineLimit, modifier::Font,
                              modifier::ForegroundColor, modifier::WidgetURL, modifier::ContainerBackground>;

}  // namespace olvero
