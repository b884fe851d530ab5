#pragma once

#include <string_view>

namespace olvero {

// Where a vertical stack lines up its children across its width.
enum class HorizontalAlignment { leading, center, trailing };
std::string_view toString(HorizontalAlignment alignment);

// Where a horizontal stack lines up its children across its height.
enum class VerticalAlignment { top, center, bottom };
std::string_view toString(VerticalAlignment alignment);

// Where a frame places its child inside itself, on both axes.
struct Alignment {
  HorizontalAlignment horizontal = HorizontalAlignment::center;
  VerticalAlignment vertical = VerticalAlignment::center;

  static const Alignment center;

  bool operator==(const Alignment&) const = default;
};

inline constexpr Alignment Alignment::center{HorizontalAlignment::center, VerticalAlignment::center};

// The platform's names: "center", "leading", "top", "topLeading", "bottomTrailing", ...
std::string_view toString(Alignment alignment);

}  // namespace olvero
