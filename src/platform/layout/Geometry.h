#pragma once

#include <string_view>

namespace olvero {

// Positions and lengths are in points, as doubles; the origin is the top-left corner and y
// grows downwards.
struct Point {
  double x = 0;
  double y = 0;
  bool operator==(const Point&) const = default;
};

struct Size {
  double width = 0;
  double height = 0;
  bool operator==(const Size&) const = default;
};

struct Rect {
  Point origin;
  Size size;

  double minX() const { return origin.x; }
  double minY() const { return origin.y; }
  double maxX() const { return origin.x + size.width; }
  double maxY() const { return origin.y + size.height; }

  bool operator==(const Rect&) const = default;
};

// The size a parent offers a child. Either length may be infinite: "as much as you like",
// which is how a stack asks a child how far it would grow.
struct ProposedSize {
  double width = 0;
  double height = 0;
  bool operator==(const ProposedSize&) const = default;
};

// Space kept clear on each edge.
struct EdgeInsets {
  double top = 0;
  double leading = 0;
  double bottom = 0;
  double trailing = 0;
  bool operator==(const EdgeInsets&) const = default;
};

// The direction a stack lays its children out in, and the direction a divider runs in.
enum class Axis { horizontal, vertical };
std::string_view toString(Axis axis);

// The other axis.
constexpr Axis crossAxis(Axis axis) { return axis == Axis::horizontal ? Axis::vertical : Axis::horizontal; }

// The length of `size` (or of a proposal) along `axis`.
constexpr double lengthAlong(Axis axis, Size size) { return axis == Axis::horizontal ? size.width : size.height; }
constexpr double lengthAlong(Axis axis, ProposedSize size) {
  return axis == Axis::horizontal ? size.width : size.height;
}

// A size from its lengths along the main axis `axis` and across it.
constexpr Size sizeAlong(Axis axis, double main, double cross) {
  return axis == Axis::horizontal ? Size{main, cross} : Size{cross, main};
}
constexpr ProposedSize proposalAlong(Axis axis, double main, double cross) {
  return axis == Axis::horizontal ? ProposedSize{main, cross} : ProposedSize{cross, main};
}

}  // namespace olvero
