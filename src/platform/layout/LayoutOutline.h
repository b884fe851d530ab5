#pragma once

#include <string>

#include "platform/layout/LayoutNode.h"

namespace olvero {

// A laid-out tree as an indented outline, one frame a line, children indented under their
// parent: what the frame holds, its origin, then its size. Lengths are rounded to hundredths.
//
//   padding (0, 0) 162×162
//     VStack (4, 4) 154×154
//       HStack (4, 4) 154×17
//         Image("bell.fill") (4, 5.1) 13.8×13.8
std::string toOutline(const LayoutNode& node);

}  // namespace olvero
