#pragma once

#include <string_view>

namespace olvero {

// How a rounded corner meets the straight edges: a quarter circle, or the platform's smoother
// curve that starts bending before the radius does.
enum class RoundedCornerStyle { circular, continuous };
std::string_view toString(RoundedCornerStyle style);

// A rectangle with rounded corners that takes the bounds of the view it shapes.
struct RoundedRectangle {
  double cornerRadius = 0;
  RoundedCornerStyle style = RoundedCornerStyle::circular;

  bool operator==(const RoundedRectangle&) const = default;
};

}  // namespace olvero
