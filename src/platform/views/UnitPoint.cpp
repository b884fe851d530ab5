#include "platform/views/UnitPoint.h"

#include "platform/views/NumberText.h"

namespace olvero {

std::string toString(UnitPoint point) {
  if (point == UnitPoint::top) return "top";
  if (point == UnitPoint::bottom) return "bottom";
  // Appended piece by piece: GCC 12 sees a false overlap in `"(" + std::string` at -O3.
  std::string text = "(";
  text += numberText(point.x);
  text += ", ";
  text += numberText(point.y);
  text += ")";
  return text;
}

}  // namespace olvero
