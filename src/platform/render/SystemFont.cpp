/*
 * Gives Pango the system font: one font map made on first use at 72 dpi, and font descriptions
 * naming the fixed family list with the size and weight taken from a Font.
 */
#include "platform/render/SystemFont.h"

#include <pango/pangocairo.h>

#include "platform/render/RenderError.h"

namespace olvero {

PangoFontMap* systemFontMap() {
  // The static is initialised once; if the lambda throws, the language retries it on the next
  // call.
  static const GObjectPtr<PangoFontMap> fontMap = [] {
    GObjectPtr<PangoFontMap> made(pango_cairo_font_map_new());
    if (!made) throw RenderError("creating the font map: Pango has no font back end for Cairo");
    // Sizes are given in points and drawn at one device unit per point, before the scale.
    pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(made.get()), 72);
    return made;
  }();
  return fontMap.get();
}

PangoWeight pangoWeight(const Font& font) {
  if (!font.weight) return PANGO_WEIGHT_NORMAL;
  return *font.weight == Font::Weight::medium ? PANGO_WEIGHT_MEDIUM : PANGO_WEIGHT_SEMIBOLD;
}

FontDescriptionPtr fontDescription(const Font& font) {
  FontDescriptionPtr description(pango_font_description_new());
  pango_font_description_set_family_static(description.get(), kSystemFontFamilies);
  // Absolute size is in device units times PANGO_SCALE, so at one unit per point a 13-point font
  // is 13 * 1024.
  pango_font_description_set_absolute_size(description.get(), font.size * PANGO_SCALE);
  pango_font_description_set_weight(description.get(), pangoWeight(font));
  return description;
}

}  // namespace olvero
