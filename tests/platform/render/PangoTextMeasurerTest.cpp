#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/PangoTextMeasurer.h"
#include "platform/render/SystemFont.h"

namespace olvero {
namespace {

const std::string kLong = "Renew the passport before the summer holidays begin, and book the photos first";

// The one paragraph a text without line breaks is drawn as.
PangoLayout* drawn(PangoTextMeasurer& measurer, const std::string& text, const Font& font, double width,
                   std::optional<int> lineLimit) {
  const std::vector<PangoLayout*> paragraphs = measurer.paragraphs(text, font, width, lineLimit);
  EXPECT_EQ(paragraphs.size(), 1U) << text;
  return paragraphs.at(0);
}

TEST(PangoTextMeasurer, LineLimitCutsTheTailWithAnEllipsis) {
  PangoTextMeasurer measurer;
  const Font font = Font::system(13, Font::Weight::medium);
  const TextMeasurement cut = measurer.measure(kLong, font, 120, 1);
  EXPECT_EQ(cut.lineCount, 1);
  EXPECT_LE(cut.size.width, 120);
  EXPECT_GT(cut.size.width, 100) << "the line is filled up to the ellipsis";
  EXPECT_TRUE(pango_layout_is_ellipsized(drawn(measurer, kLong, font, 120, 1)));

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
  EXPECT_FALSE(pango_layout_is_ellipsized(drawn(measurer, kLong, font, 120, std::nullopt)));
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
    PangoLayout* layout = drawn(measurer, text, Font::system(14), inf, 1);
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
    PangoLayout* wrapped = drawn(measurer, text, font, 0, std::nullopt);
    pango_layout_get_extents(wrapped, nullptr, &logical);
    EXPECT_EQ(worked.lineCount, pango_layout_get_line_count(wrapped)) << text;
    EXPECT_NEAR(worked.size.width, static_cast<double>(logical.width) / PANGO_SCALE, 0.5) << text;
    EXPECT_NEAR(worked.size.height, static_cast<double>(logical.height) / PANGO_SCALE, 0.01) << text;
  }
}

std::vector<std::string> textsOf(const std::vector<PangoLayout*>& paragraphs) {
  std::vector<std::string> texts;
  texts.reserve(paragraphs.size());
  for (PangoLayout* paragraph : paragraphs) texts.emplace_back(pango_layout_get_text(paragraph));
  return texts;
}

struct Extents {
  double width = 0;
  double height = 0;
  int lines = 0;
};

// The paragraphs as drawn, one under the other.
Extents extentsOf(const std::vector<PangoLayout*>& paragraphs) {
  Extents all;
  for (PangoLayout* paragraph : paragraphs) {
    PangoRectangle logical;
    pango_layout_get_extents(paragraph, nullptr, &logical);
    all.width = std::max(all.width, static_cast<double>(logical.width) / PANGO_SCALE);
    all.height += static_cast<double>(logical.height) / PANGO_SCALE;
    all.lines += pango_layout_get_line_count(paragraph);
  }
  return all;
}

TEST(PangoTextMeasurer, LineBreaksCountAgainstTheLimitAndAreNeverDrawn) {
  struct Separator {
    const char* name;
    std::string text;
  };
  const Separator separators[] = {
      {"LF", "\n"},
      {"CR", "\r"},
      {"CR LF", "\r\n"},
      {"VT", "\v"},
      {"FF", "\f"},
      {"NEL", "\u0085"},
      {"line separator", "\u2028"},
      {"paragraph separator", "\u2029"},
  };
  struct Limited {
    std::optional<int> lineLimit;
    std::vector<std::string> shown;  // the paragraphs drawn
  };
  const Limited limits[] = {
      {1, {"First\u2026"}},
      {2, {"First", "Second\u2026"}},
      {3, {"First", "Second", "Third"}},
      {std::nullopt, {"First", "Second", "Third"}},
  };
  PangoTextMeasurer measurer;
  const Font font = Font::system(13, Font::Weight::medium);
  const double lineHeight = measurer.measure("First", font, 300, 1).size.height;
  for (const Separator& separator : separators) {
    const std::string text = "First" + separator.text + "Second" + separator.text + "Third";
    for (const Limited& limit : limits) {
      const std::string name = std::string(separator.name) + ", limit " + std::to_string(limit.lineLimit.value_or(0));
      const TextMeasurement measured = measurer.measure(text, font, 300, limit.lineLimit);
      EXPECT_EQ(measured.lineCount, static_cast<int>(limit.shown.size())) << name;
      EXPECT_NEAR(measured.size.height, lineHeight * static_cast<double>(limit.shown.size()), 0.01) << name;
      EXPECT_EQ(measured.truncated, limit.shown.size() < 3) << name;
      const std::vector<PangoLayout*> paragraphs = measurer.paragraphs(text, font, 300, limit.lineLimit);
      EXPECT_EQ(textsOf(paragraphs), limit.shown) << name;
      for (PangoLayout* paragraph : paragraphs) EXPECT_EQ(pango_layout_get_unknown_glyphs_count(paragraph), 0) << name;
    }
  }
}

// Line breaks at the end of the lines shown, with nothing but blank lines after them, cut
// nothing; a paragraph cut by the width keeps its own ellipsis.
TEST(PangoTextMeasurer, EllipsisOnlyWhereTextIsLeftOut) {
  PangoTextMeasurer measurer;
  const Font font = Font::system(12);
  EXPECT_EQ(textsOf(measurer.paragraphs("Done\n \n", font, 300, 1)), std::vector<std::string>{"Done"});
  EXPECT_FALSE(measurer.measure("Done\n \n", font, 300, 1).truncated);
  const std::vector<PangoLayout*> cut = measurer.paragraphs(kLong + "\nmore", font, 120, 1);
  ASSERT_EQ(cut.size(), 1U);
  EXPECT_TRUE(pango_layout_is_ellipsized(cut[0]));
  EXPECT_EQ(std::string(pango_layout_get_text(cut[0])).find("\u2026"), std::string::npos)
      << "Pango's own ellipsis, not one more";
}

// Texts far longer than they can show: Pango is given what the lines shown hold and little
// more, and what it draws is what was measured.
TEST(PangoTextMeasurer, LongTextsAreShapedAsFarAsTheyAreShown) {
  std::string words;
  while (words.size() < 60000) words += "renew the passport before summer ";
  std::string lines;
  while (lines.size() < 60000) lines += "Call Sam\n";
  const std::string texts[] = {words, std::string(60000, 'x'), lines};
  PangoTextMeasurer measurer;
  const Font font = Font::system(11);
  for (const std::string& text : texts) {
    for (const int limit : {1, 2, 4, 30}) {
      const std::string name = text.substr(0, 12) + ", limit " + std::to_string(limit);
      const TextMeasurement measured = measurer.measure(text, font, 200, limit);
      EXPECT_EQ(measured.lineCount, limit) << name;
      EXPECT_TRUE(measured.truncated) << name;
      const std::vector<PangoLayout*> paragraphs = measurer.paragraphs(text, font, 200, limit);
      std::size_t bytes = 0;
      for (const std::string& shown : textsOf(paragraphs)) bytes += shown.size();
      // A line of 200 points holds some 50 characters of this font.
      EXPECT_LE(bytes, static_cast<std::size_t>(limit + 2) * 200 + 64) << name;
      const Extents drawn = extentsOf(paragraphs);
      EXPECT_EQ(drawn.lines, limit) << name;
      EXPECT_NEAR(drawn.height, measured.size.height, 0.01) << name;
      // Beyond a few lines, a text that clearly fills them is taken to fill the width.
      if (limit <= 4) {
        EXPECT_NEAR(drawn.width, measured.size.width, 0.01) << name;
      }
    }
  }
}

// A paragraph wrapped a few lines at a time breaks where Pango breaks it whole.
TEST(PangoTextMeasurer, WrappedPieceByPieceAsPangoWrapsTheWhole) {
  std::string mixed;
  for (int i = 0; i < 12; ++i) mixed += kLong + " Καλημέρα " + std::string(static_cast<std::size_t>(i) * 9, 'm') + " ";
  // A word longer than a line in a right-to-left script is broken in the order it is read.
  for (int i = 0; i < 30; ++i) mixed += "שלום";
  for (const LayoutDirection direction : {LayoutDirection::leftToRight, LayoutDirection::rightToLeft}) {
    PangoTextMeasurer measurer(direction);
    for (const double width : {60.0, 130.0, 280.0}) {
      for (const Font& font : {Font::system(11), Font::system(14, Font::Weight::semibold)}) {
        const TextMeasurement measured = measurer.measure(mixed, font, width, std::nullopt);
        const Extents drawn = extentsOf(measurer.paragraphs(mixed, font, width, std::nullopt));
        EXPECT_EQ(measured.lineCount, drawn.lines) << width;
        EXPECT_NEAR(measured.size.width, drawn.width, 0.01) << width;
        EXPECT_NEAR(measured.size.height, drawn.height, 0.01) << width;
        for (int limit = 1; limit <= 4; ++limit) {
          const TextMeasurement cut = measurer.measure(mixed, font, width, limit);
          const Extents cutDrawn = extentsOf(measurer.paragraphs(mixed, font, width, limit));
          EXPECT_EQ(cut.lineCount, limit) << width << ", limit " << limit;
          EXPECT_EQ(cutDrawn.lines, limit) << width << ", limit " << limit;
          EXPECT_NEAR(cut.size.width, cutDrawn.width, 0.01) << width << ", limit " << limit;
          EXPECT_NEAR(cut.size.height, cutDrawn.height, 0.01) << width << ", limit " << limit;
        }
      }
    }
  }
}

// A text that starts in English and goes on in a script that takes three times the bytes a
// point (Thai, Devanagari, in fonts of other heights): every limit shows as many lines as it
// says, drawn as measured, the last cut with "…".
TEST(PangoTextMeasurer, ScriptsOfMoreBytesAPointAfterLatinAreCutAsMeasured) {
  const std::string english =
      "Please confirm the booking for the team dinner on Friday and send the menu to everyone. ";
  std::string thai = english;
  std::string hindi = english;
  for (int i = 0; i < 120; ++i) {
    thai += "สวัสดีครับ ";
    hindi += "नमस्ते दुनिया ";
  }
  PangoTextMeasurer measurer;
  for (const std::string& text : {thai, hindi}) {
    for (const double width : {150.0, 320.0}) {
      for (const Font& font : {Font::system(11), Font::system(14, Font::Weight::medium)}) {
        for (const int limit : {1, 2, 3, 4, 5, 8, 12}) {
          const std::string name = text.substr(english.size(), 9) + " in " + std::to_string(static_cast<int>(width)) +
                                   " at " + std::to_string(static_cast<int>(font.size)) + ", limit " +
                                   std::to_string(limit);
          const TextMeasurement measured = measurer.measure(text, font, width, limit);
          const std::vector<PangoLayout*> paragraphs = measurer.paragraphs(text, font, width, limit);
          const Extents drawn = extentsOf(paragraphs);
          EXPECT_EQ(measured.lineCount, limit) << name;
          EXPECT_EQ(drawn.lines, limit) << name;
          EXPECT_TRUE(measured.truncated) << name;
          EXPECT_TRUE(pango_layout_is_ellipsized(paragraphs.back())) << name;
          EXPECT_NEAR(measured.size.height, drawn.height, 0.01) << name;
          EXPECT_LE(drawn.width, width) << name;
        }
      }
    }
  }
}

// A space ending the text hangs past the width, as Pango draws it: the text keeps its one line
// and takes no more than the width.
TEST(PangoTextMeasurer, ASpaceEndingTheTextHangsPastTheWidth) {
  PangoTextMeasurer measurer;
  const Font font = Font::system(11);
  const std::string text = "mmmmmmmmmmm! ";
  ASSERT_GT(measurer.measure(text, font, std::numeric_limits<double>::infinity(), std::nullopt).size.width, 110)
      << "the space must reach past the width for this to test anything";
  for (const std::optional<int> limit : {std::optional<int>(), std::optional(1), std::optional(2)}) {
    const TextMeasurement measured = measurer.measure(text, font, 110, limit);
    const Extents drawn = extentsOf(measurer.paragraphs(text, font, 110, limit));
    EXPECT_EQ(measured.lineCount, 1) << limit.value_or(0);
    EXPECT_EQ(drawn.lines, 1) << limit.value_or(0);
    EXPECT_FALSE(measured.truncated) << limit.value_or(0);
    EXPECT_NEAR(measured.size.height, drawn.height, 0.01) << limit.value_or(0);
    EXPECT_LE(measured.size.width, 110) << limit.value_or(0);
  }
}

// Paragraphs of several lines share the limit by the lines they take: a paragraph after one of
// L lines has the limit less L left, not less one, nor the whole limit again.
TEST(PangoTextMeasurer, ParagraphsShareTheLimitByTheirLines) {
  PangoTextMeasurer measurer;
  const Font font = Font::system(13, Font::Weight::medium);
  const int longLines = measurer.measure(kLong, font, 120, std::nullopt).lineCount;
  ASSERT_GE(longLines, 3);
  struct Case {
    std::string text;
    int limit;
    int lines;               // shown
    std::size_t paragraphs;  // drawn
  };
  const Case cases[] = {
      {"Short\n" + kLong, 2, 2, 2},
      {"Short\n" + kLong, 3, 3, 2},
      {kLong + "\nShort\n" + kLong, 2, 2, 1},
      {kLong + "\nShort\n" + kLong, longLines, longLines, 1},
      {kLong + "\nShort\n" + kLong, longLines + 1, longLines + 1, 2},
      {kLong + "\nShort\n" + kLong, longLines + 3, longLines + 3, 3},
  };
  for (const Case& c : cases) {
    const std::string name = c.text.substr(0, 8) + ", limit " + std::to_string(c.limit);
    const TextMeasurement measured = measurer.measure(c.text, font, 120, c.limit);
    const std::vector<PangoLayout*> paragraphs = measurer.paragraphs(c.text, font, 120, c.limit);
    const Extents drawn = extentsOf(paragraphs);
    EXPECT_EQ(measured.lineCount, c.lines) << name;
    EXPECT_TRUE(measured.truncated) << name;
    EXPECT_EQ(drawn.lines, c.lines) << name;
    EXPECT_EQ(paragraphs.size(), c.paragraphs) << name;
    EXPECT_NEAR(measured.size.height, drawn.height, 0.01) << name;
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
