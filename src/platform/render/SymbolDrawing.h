#pragma once

#include <cairo.h>

#include "platform/layout/Geometry.h"
#include "platform/layout/SystemSymbol.h"
#include "platform/views/Font.h"

namespace olvero {

// Draws `symbol` in the current source colour, filling the square `box`. These are our own
// drawings in the spirit of the platform's symbols, not copies: a bell, a clock face, a
// check mark in a ring, a four-pointed sparkle and a cluster of three. Strokes thicken with
// the font's weight as the platform's symbols do.
void drawSymbol(cairo_t* context, SystemSymbol symbol, const Rect& box, const Font& font);

}  // namespace olvero
