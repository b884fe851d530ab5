/*
 * Names an axis for text; a value outside the enumerators reads as horizontal.
 */
#include "platform/layout/Geometry.h"

namespace olvero {

std::string_view toString(Axis axis) {
  switch (axis) {
    case Axis::horizontal: return "horizontal";
    case Axis::vertical: return "vertical";
  }
  return "horizontal";
}

}  // namespace olvero
