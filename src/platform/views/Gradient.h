#pragma once

#include <vector>

#include "platform/views/Color.h"

namespace olvero {

// Colours spread evenly from the start of a gradient (the first) to its end (the last).
struct Gradient {
  std::vector<Color> colors;

  bool operator==(const Gradient&) const = default;
};

}  // namespace olvero
