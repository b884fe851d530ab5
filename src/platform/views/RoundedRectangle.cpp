/*
 * Names each rounded corner style for printing.
 */
#include "platform/views/RoundedRectangle.h"

namespace olvero {

std::string_view toString(RoundedCornerStyle style) {
  switch (style) {
    case RoundedCornerStyle::circular: return "circular";
    case RoundedCornerStyle::continuous: return "continuous";
  }
  // Reached only for a value outside both enumerators.
  return "circular";
}

}  // namespace olvero
