/*
 * Names font weights, reading any value outside the enum as "medium".
 */
#include "platform/views/Font.h"

namespace olvero {

std::string_view toString(Font::Weight weight) {
  switch (weight) {
    case Font::Weight::medium: return "medium";
    case Font::Weight::semibold: return "semibold";
  }
  return "medium";
}

}  // namespace olvero
