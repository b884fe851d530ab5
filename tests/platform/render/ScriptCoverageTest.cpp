#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>

#include "platform/render/CairoHandles.h"
#include "platform/render/PangoTextMeasurer.h"

namespace olvero {
namespace {

constexpr double kFontSize = 20;

// A text in each script a payload may bring, with the width its glyphs take at least, in ems:
// an ideograph or syllable block is one em wide, an emoji more; letters of the other scripts
// are narrower. A script without a font draws boxes that Pango reports as unknown glyphs.
struct Script {
  const char* name;
  const char* text;
  double leastEms;
};
const Script kScripts[] = {
    {"Latin", "Buy oat milk", 4.5},     {"Cyrillic", "Купить молоко", 5},        {"Greek", "Αγορά γάλακτος", 5},
    {"Chinese", "买燕麦奶", 3.9},       {"Japanese", "オーツミルクを買う", 8.9}, {"Korean", "귀리 우유 사기", 6},
    {"Arabic", "شراء حليب الشوفان", 5}, {"Hebrew", "לקנות חלב שיבולת", 5},       {"Devanagari", "ओट दूध खरीदें", 4},
    {"Thai", "ซื้อนมข้าวโอ๊ต", 4},          {"colour emoji", "🥛🛒✅", 2.7},
};

TEST(ScriptCoverage, EveryScriptDrawsWithRealGlyphs) {
  PangoTextMeasurer measurer;
  const Font font = Font::system(kFontSize);
  for (const Script& script : kScripts) {
    PangoLayout* layout =
        measurer.paragraphs(script.text, font, std::numeric_limits<double>::infinity(), std::nullopt).at(0);
    EXPECT_EQ(pango_layout_get_unknown_glyphs_count(layout), 0) << script.name << " draws boxes";
    PangoRectangle ink;
    PangoRectangle logical;
    pango_layout_get_extents(layout, &ink, &logical);
    const double width = static_cast<double>(logical.width) / PANGO_SCALE;
    EXPECT_GE(width, script.leastEms * kFontSize) << script.name;
    EXPECT_GE(ink.width, logical.width * 0.8) << script.name << ": ink across the text";
    EXPECT_GT(ink.height, logical.height / 4) << script.name;
  }
}

// Emoji draw in their own colours, not in the text colour: drawn in black, some pixels come out
// coloured.
TEST(ScriptCoverage, EmojiDrawInColour) {
  PangoTextMeasurer measurer;
  PangoLayout* layout =
      measurer.paragraphs("🥛🛒✅", Font::system(kFontSize), std::numeric_limits<double>::infinity(), std::nullopt)
          .at(0);
  const CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 120, 40), "creating the image");
  {
    const CairoContext context(surface);
    cairo_set_source_rgb(context.get(), 0, 0, 0);
    pango_cairo_show_layout(context.get(), layout);
  }
  cairo_surface_flush(surface.get());
  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  int coloured = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 120; ++x) {
      // B, G, R, A, premultiplied.
      const unsigned char* pixel = data + static_cast<std::ptrdiff_t>(y) * stride + static_cast<std::ptrdiff_t>(x) * 4;
      const int spread = std::max({pixel[0], pixel[1], pixel[2]}) - std::min({pixel[0], pixel[1], pixel[2]});
      if (pixel[3] > 128 && spread > 60) ++coloured;
    }
  }
  EXPECT_GT(coloured, 100);
}

}  // namespace
}  // namespace olvero
