/*
 * Gives the alignment enums the platform's names. A two-axis alignment chooses by its vertical row
 * first, then adds the horizontal side.
 */
#include "platform/views/Alignment.h"

namespace olvero {

std::string_view toString(HorizontalAlignment alignment) {
  switch (alignment) {
    case HorizontalAlignment::leading: return "leading";
    case HorizontalAlignment::center: return "center";
    case HorizontalAlignment::trailing: return "trailing";
  }
  // A value outside the listed enumerators falls through the switch and reads as "center", as in
  // the other two functions.
  return "center";
}

std::string_view toString(VerticalAlignment alignment) {
  switch (alignment) {
    case VerticalAlignment::top: return "top";
    case VerticalAlignment::center: return "center";
    case VerticalAlignment::bottom: return "bottom";
  }
  return "center";
}

std::string_view toString(Alignment alignment) {
  using H = HorizontalAlignment;
  using V = VerticalAlignment;
  switch (alignment.vertical) {
    case V::top:
      // A top alignment with a centred horizontal is named "top" alone.
      return alignment.horizontal == H::leading    ? "topLeading"
             : alignment.horizontal == H::trailing ? "topTrailing"
                                                   : "top";
    // The centre row takes the horizontal name on its own: {leading, center} is "leading", and
    // {center, center} is "center".
    case V::center: return toString(alignment.horizontal);
    case V::bottom:
      return alignment.horizontal == H::leading    ? "bottomLeading"
             : alignment.horizontal == H::trailing ? "bottomTrailing"
                                                   : "bottom";
  }
  return "center";
}

}  // namespace olvero
