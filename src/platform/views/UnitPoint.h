#pragma once

#include <string>

namespace olvero {

// A point in a view's bounds as fractions of its size: (0, 0) is the top leading corner,
// (1, 1) the bottom trailing one.
struct UnitPoint {
  double x = 0;
  double y = 0;

  static const UnitPoint top;
  static const UnitPoint bottom;

  bool operator==(const UnitPoint&) const = default;
};

inline constexpr UnitPoint UnitPoint::top{0.5, 0};
inline constexpr UnitPoint UnitPoint::bottom{0.5, 1};

// "top" or "bottom" for those points, otherwise "(x, y)".
std::string toString(UnitPoint point);

}  // namespace olvero
