#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "FixedAdvanceTextMeasurer.h"
#include "platform/layout/Layout.h"
#include "platform/layout/LayoutOutline.h"
#include "platform/views/ViewBuilder.h"
#include "platform/views/ViewJson.h"
#include "platform/views/ViewOutline.h"

namespace olvero {
namespace {

// No number is no limit: set further in, it lifts a limit set further out, as the platform's
// `lineLimit(nil)` does.
TEST(LineLimit, NoNumberLiftsTheLimitSetFurtherOut) {
  const std::string text = "twenty characters...";
  const View view = VStack({.alignment = HorizontalAlignment::leading, .spacing = 0},
                           {Text(text), Text(text).lineLimit(std::nullopt)})
                        .lineLimit(1)
                        .font(Font::system(10));
  testing::FixedAdvanceTextMeasurer measurer;
  const LayoutEnvironment environment{.values = {}, .displayScale = 2, .localization = {}};
  // Five points a character: twenty characters need two lines of 50 points.
  // Built by appending: GCC 12 at -O3 takes `"\n" + text` for an overlapping copy and warns.
  std::string outline = "\n";
  outline += toOutline(layout(view, {{0, 0}, {50, 100}}, environment, measurer));
  EXPECT_EQ(outline, R"(
VStack (0, 31.25) 50×37.5
  Text("twenty characters...") lines≤1 (0, 31.25) 50×12.5
  Text("twenty characters...") (0, 43.75) 50×25
)");
  EXPECT_EQ(toOutline(Text(text).lineLimit(std::nullopt)),
            "Text(verbatim: \"twenty characters...\")\n  .lineLimit(nil)\n");
  EXPECT_EQ(toJson(Text(text).lineLimit(std::nullopt))["modifiers"][0].dump(), R"({"lineLimit":null})");
}

// Lines of different heights, as scripts in fonts of other metrics give: every character is
// half the font size wide, a line of ASCII is 1.25 font sizes high and a line holding anything
// else 2. Lines break at any character.
class MixedHeightTextMeasurer final : public TextMeasurer {
 public:
  TextMeasurement measure(const std::string& text, const Font& font, double width,
                          std::optional<int> lineLimit) override {
    std::u32string characters;
    for (std::size_t at = 0; at < text.size(); ++at) {
      const auto byte = static_cast<unsigned char>(text[at]);
      if ((byte & 0xC0) != 0x80) characters.push_back(byte < 0x80 ? byte : U'\u0E17');
    }
    const auto perLine = static_cast<std::size_t>(std::max(1.0, std::floor(width / (font.size / 2) + 1e-9)));
    const auto needed = static_cast<int>((characters.size() + perLine - 1) / perLine);
    const int lines = lineLimit ? std::min(needed, *lineLimit) : needed;
    TextMeasurement measured{{0, 0}, lines, lines < needed};
    for (int line = 0; line < lines; ++line) {
      const std::u32string_view shown = std::u32string_view(characters).substr(line * perLine, perLine);
      const bool ascii = std::all_of(shown.begin(), shown.end(), [](char32_t c) { return c < 0x80; });
      measured.size.width = std::max(measured.size.width, static_cast<double>(shown.size()) * font.size / 2);
      measured.size.height += font.size * (ascii ? 1.25 : 2);
    }
    return measured;
  }
};

// A text cut by the height it is offered shows the lines that height holds by their own
// heights, not by the first line's: Latin then Thai holds a line fewer than the first line
// says, Thai then Latin a line more.
TEST(LineLimit, TextCutByHeightCountsEachLinesOwnHeight) {
  struct Case {
    std::string text;
    std::string outline;
  };
  const std::string thai = "ทททททททททท";
  const Case cases[] = {
      // 12.5 + 20 + 20 of 55: three lines, where 55 / 12.5 would give four.
      {"Call venue" + thai + thai + thai, R"(
frame (0, 0) 50×55
  Text("Call venueทททททททททททททททททททททททททททททท") lines≤3 (0, 1.25) 50×52.5
)"},
      // 20 + 12.5 + 12.5 of 55 (a fourth line would need 57.5): three lines, where 55 / 20
      // would give two.
      {thai + "Call venue about the dinner menu", R"(
frame (0, 0) 50×55
  Text("ททททททททททCall venue about the dinner menu") lines≤3 (0, 5) 50×45
)"},
  };
  for (const Case& c : cases) {
    const View view =
        Text(c.text).font(Font::system(10)).frame({.width = 50, .height = 55, .alignment = Alignment::center});
    MixedHeightTextMeasurer measurer;
    const LayoutEnvironment environment{.values = {}, .displayScale = 2, .localization = {}};
    std::string outline = "\n";
    outline += toOutline(layout(view, {{0, 0}, {50, 55}}, environment, measurer));
    EXPECT_EQ(outline, c.outline) << c.text;
  }
}

}  // namespace
}  // namespace olvero
