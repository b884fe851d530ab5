/*
 * Names each layout direction for printing and derives a locale's layout direction from its
 * character direction.
 */
#include "platform/views/LayoutDirection.h"

namespace olvero {

std::string_view toString(LayoutDirection direction) {
  switch (direction) {
    case LayoutDirection::leftToRight: return "leftToRight";
    case LayoutDirection::rightToLeft: return "rightToLeft";
  }
  // Reached only for a value outside both enumerators; it falls back to the left-to-right name.
  return "leftToRight";
}

LayoutDirection layoutDirection(const Locale& locale) {
  return locale.characterDirection() == Locale::LanguageDirection::rightToLeft ? LayoutDirection::rightToLeft
                                                                               : LayoutDirection::leftToRight;
}

}  // namespace olvero
