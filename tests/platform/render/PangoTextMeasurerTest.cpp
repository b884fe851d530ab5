#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <limits>
#include <string>

#include "platform/render/PangoTextMeasurer.h"
#include "platform/render/SystemFont.h"

namespace olvero {
namespace {

const std::string kLong = "Renew the passport before the summer holidays begin, and book the photos first";

TEST(PangoTextMeasurer, LineLimitCutsTheTailWithAnEllipsis) {
  PangoTextMeasurer measurer;
  const Font font = Font::system(13, Font::Weight::medium);
  const TextMeasurement cut = measurer.measure(kLong, font, 120, 1);
  EXPECT_EQ(cut.lineCount, 1);
  EXPECT_LE(cut.size.width, 120);
  EXPECT_GT(cut.size.width, 100) << "the line is filled up to the ellipsis";
  EXPECT_TRUE(pango_layout_is_ellipsized(measurer.layout(kLong, font, 120, 1)));

  const TextMeasurement twoLines = measurer.measure(kLong, font, 120, 2);
  EXPECT_EQ(twoLines.lineCount, 2);
  EXPECT_NEAR(twoLines.size.height, 2 * cut.size.height, 0.01);
}

TEST(PangoTextMeasurer, WrapsWithoutALimitAndKeepsOneLineWhenUnbounded) {
  PangoTextMeasurer measurer;
  const Font font = Font::system(12);
  const TextMeasurement wrapped = measurer.measure(kLong, font, 120, std::nullopt);
  EXPECT_GT(wrapped.lineCount, 3);
  EXPECT_LE(wrapped.size.width, 120);
  EXPECT_FALSE(pango_layout_is_ellipsized(measurer.layout(kLong, font, 120, std::nullopt)));
  const TextMeasurement unbounded =
      measurer.measure(kLong, font, std::numeric_limits<double>::infinity(), std::nullopt);
  EXPECT_EQ(unbounded.lineCount, 1);
  EXPECT_GT(unbounded.size.width, 300);
}

TEST(PangoTextMeasurer, HeavierWeightsAreWiderAndScriptsBeyondLatinAreShown) {
  PangoTextMeasurer measurer;
  const double inf = std::numeric_limits<double>::infinity();
  const double regular = measurer.measure("Reminders", Font::system(14), inf, 1).size.width;
  const double semibold = measurer.measure("Reminders", Font::system(14, Font::Weight::semibold), inf, 1).size.width;
  EXPECT_GT(semibold, regular);
  // Greek and Cyrillic from Inter, Hebrew from DejaVu Sans: each takes room, none is dropped.
  for (const char* text : {"Καλημέρα", "Привет", "שלום"}) {
    EXPECT_GT(measurer.measure(text, Font::system(14), inf, 1).size.width, 20) << text;
    PangoLayout* layout = measurer.layout(text, Font::system(14), inf, 1);
    EXPECT_EQ(pango_layout_get_unknown_glyphs_count(layout), 0) << text;
  }
}

// Offered no width, a text is worked out from its one-line layout rather than wrapped at every
// character; the result must be what Pango gives when it does wrap it so, but for kerning: a
// letter alone on its line is not kerned against its neighbour.
TEST(PangoTextMeasurer, OfferedNoWidthMeasuresAsPangoWrapsEveryCharacter) {
  for (const char* text : {"Review", "Send follow-up email", "Καλημέρα"}) {
    PangoTextMeasurer measurer;
    const Font font = Font::system(12, Font::Weight::semibold);
    const TextMeasurement worked = measurer.measure(text, font, 0, std::nullopt);
    PangoRectangle logical;
    PangoLayout* wrapped = measurer.layout(text, font, 0, std::nullopt);
    pango_layout_get_extents(wrapped, nullptr, &logical);
    EXPECT_EQ(worked.lineCount, pango_layout_get_line_count(wrapped)) << text;
    EXPECT_NEAR(worked.size.width, static_cast<double>(logical.width) / PANGO_SCALE, 0.5) << text;
    EXPECT_NEAR(worked.size.height, static_cast<double>(logical.height) / PANGO_SCALE, 0.01) << text;
  }
}

TEST(SystemFont, InterIsTheFontTextIsDrawnIn) {
  GObjectPtr<PangoContext> context(pango_font_map_create_context(systemFontMap()));
  for (const auto weight :
       {std::optional<Font::Weight>(), std::optional(Font::Weight::medium), std::optional(Font::Weight::semibold)}) {
    const FontDescriptionPtr wanted = fontDescription(Font::system(14, weight));
    GObjectPtr<PangoFont> font(pango_font_map_load_font(systemFontMap(), context.get(), wanted.get()));
    ASSERT_TRUE(font);
    const FontDescriptionPtr loaded(pango_font_describe(font.get()));
    EXPECT_STREQ(pango_font_description_get_family(loaded.get()), "Inter");
    EXPECT_EQ(pango_font_description_get_weight(loaded.get()), pango_font_description_get_weight(wanted.get()));
  }
}

}  // namespace
}  // namespace olvero
