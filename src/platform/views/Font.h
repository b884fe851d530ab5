#pragma once

#include <optional>
#include <string_view>

namespace olvero {

// The system font at a size in points, with a weight or the regular one when absent.
struct Font {
  enum class Weight { medium, semibold };

  double size = 0;
  std::optional<Weight> weight;

  static Font system(double size, std::optional<Weight> weight = std::nullopt) { return {size, weight}; }

  bool operator==(const Font&) const = default;
};

std::string_view toString(Font::Weight weight);

}  // namespace olvero
