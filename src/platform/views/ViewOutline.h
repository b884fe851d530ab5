#pragma once

#include <string>

#include "platform/views/View.h"

namespace olvero {

// A view tree as an indented outline that reads like the view code, one node per line:
// its children indented under it, then its modifiers, in the order applied, at the same depth
// as the children.
//
//   VStack(alignment: .leading, spacing: 3)
//     Text("Reminders")
//       .font(.system(size: 14, weight: .semibold))
//     Text(verbatim: "Buy milk")
//     Text("+\(4) more")
//     .padding(.all, 4)
//
// A localized text shows its key as the literal it was written as, interpolated values in
// place; a verbatim text says so. A ForEach lists its elements' ids, then their views.
std::string toOutline(const View& view);

}  // namespace olvero
