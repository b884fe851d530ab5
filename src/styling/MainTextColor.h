#pragma once

#include "platform/views/Color.h"

namespace olvero {

// The colour of the widgets' own texts (titles, headings): white on a dark widget, the
// platform's primary label colour on a light one. Any scheme but dark counts as light.
inline Color mainTextColor(ColorScheme colorScheme) {
  return colorScheme == ColorScheme::dark ? Color::white() : Color::primary();
}

}  // namespace olvero
