#pragma once

#include <pango/pango.h>

#include "platform/render/PangoHandles.h"
#include "platform/views/Font.h"

namespace olvero {

// The system font stands for the platform's: Inter, and DejaVu Sans for what Inter lacks or
// when it is not installed, both found through fontconfig.
inline constexpr char kSystemFontFamilies[] = "Inter,DejaVu Sans";

// The process's font map, made on first use and kept until exit: reading fontconfig's
// configuration and opening the font files is the costly part of a first render, and every
// render after it shares the result. Pango's font maps are not to be shared between threads;
// the host renders on one.
PangoFontMap* systemFontMap();

// The font's weight for Pango: regular (400) when absent, medium (500) or semibold (600).
PangoWeight pangoWeight(const Font& font);

// Pango's description of `font`: the system families at the font's size in points and weight.
FontDescriptionPtr fontDescription(const Font& font);

}  // namespace olvero
