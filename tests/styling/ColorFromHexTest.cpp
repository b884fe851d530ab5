#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>

#include "styling/HexColor.h"

namespace olvero {

// Lets a failed comparison show the components instead of raw bytes.
void PrintTo(const SRGBColor& color, std::ostream* out) {
  *out << "(" << color.red * 255 << ", " << color.green * 255 << ", " << color.blue * 255 << ", " << color.opacity * 255
       << ") / 255";
}

namespace {

struct HexCase {
  std::string_view text;
  int red, green, blue, alpha;
};

// Rows name what they vary only where the text does not say it.
constexpr HexCase kHexCases[] = {
    // The three forms
    {"4A90D9", 74, 144, 217, 255},
    {"4a90d9", 74, 144, 217, 255},
    {"007AFF", 0, 122, 255, 255},
    {"FFF", 255, 255, 255, 255},
    {"F80", 255, 136, 0, 255},
    {"80FF0000", 255, 0, 0, 128},
    {"2A1F24", 42, 31, 36, 255},
    {"F6D9E1", 246, 217, 225, 255},
    // What trimming takes off the ends
    {"#4A90D9", 74, 144, 217, 255},
    {"4A90D9;", 74, 144, 217, 255},
    {"  #FFF\n", 255, 255, 255, 255},
    {"«#F80»", 255, 136, 0, 255},
    {"🎨80FF0000🎨", 255, 0, 0, 128},
    {"4A90D9！", 74, 144, 217, 255},      // full-width exclamation mark, Po
    {"4A90D9\u200D", 74, 144, 217, 255},  // a trailing joiner (Cf) goes, though it joins the D9 cluster
    {"-FFF", 255, 255, 255, 255},         // no sign: the minus is punctuation and goes
    // Lengths without a form
    {"", 0, 0, 0, 255},
    {"#", 0, 0, 0, 255},
    {"#;!", 0, 0, 0, 255},
    {"4A90D", 0, 0, 0, 255},
    {"FFFFFFFFF", 0, 0, 0, 255},
    {"FFFFFFFFFFFFFFFFFFFF", 0, 0, 0, 255},  // the scan saturates, the length decides
    {"0x12345678", 0, 0, 0, 255},
    // Nothing readable at a supported length
    {"GGGGGG", 0, 0, 0, 255},
    {"ZZZZZZZZ", 0, 0, 0, 0},
    {"0xZ", 0, 0, 0, 255},
    {"１２３", 0, 0, 0, 255},  // full-width digits are numbers (Nd), not hex digits
    // The scan stops early while the length still counts every character
    {"12345G", 1, 35, 69, 255},
    {"0x1234", 0, 18, 52, 255},
    {"0X1", 0, 0, 17, 255},
    {"0xFFFFFF", 255, 255, 255, 0},
    {"F 0", 0, 0, 255, 255},     // a space inside stays and counts
    {"4A 90D9", 0, 0, 0, 255},   // seven characters
    {"FF１", 0, 255, 255, 255},  // the full-width digit counts, is not read
    {"FF½", 0, 255, 255, 255},   // ½ (No) is kept and counts
    {"#4A#90D9", 0, 0, 0, 255},  // seven characters: an inner number sign stays
    // Combining marks are kept at the ends and join the cluster before them
    {"F80\u0301", 255, 136, 0, 255},
    {"12345678\u0301\u0301", 52, 86, 120, 18},
    {"F\u20E3FF", 0, 0, 255, 255},              // keycap mark: still three characters, one digit read
    {"FF\u200DFFFF", 0, 0, 255, 255},           // inner joiner: six characters, two digits read
    {"\u0301FFF", 0, 0, 0, 255},                // a leading mark is a character of its own
    {"e\u0301e\u0301e\u0301", 0, 0, 238, 255},  // three characters, "e" read
    // Ill-formed bytes read as U+FFFD: trimmed at the ends, a character inside
    {"\xFF"
     "F80\xE2\x82",
     255, 136, 0, 255},
    {"F\xFF"
     "0",
     0, 0, 255, 255},
};

TEST(ColorFromHexTest, ReadsEachTextAsTheTableSays) {
  for (const HexCase& row : kHexCases) {
    SCOPED_TRACE(::testing::Message() << "text \"" << row.text << "\"");
    const Color color = colorFromHex(row.text);
    ASSERT_TRUE(std::holds_alternative<SRGBColor>(color.value));
    EXPECT_EQ(std::get<SRGBColor>(color.value),
              (SRGBColor{row.red / 255.0, row.green / 255.0, row.blue / 255.0, row.alpha / 255.0}));
    EXPECT_EQ(color.opacityFactor, 1.0);
  }
}

// Calls `visit` with every text of up to `maxLength` tokens from `alphabet`.
void forEachText(std::initializer_list<std::string_view> alphabet, int maxLength,
                 const std::function<void(const std::string&)>& visit, std::string& text) {
  visit(text);
  if (maxLength == 0) return;
  for (const std::string_view token : alphabet) {
    const std::size_t size = text.size();
    text += token;
    forEachText(alphabet, maxLength - 1, visit, text);
    text.resize(size);
  }
}

// The component formulas assume the scan never reads more digits than the text has characters.
// Texts built from digits, the prefix letter and what joins or hides them (marks, a joiner,
// a keycap, an ill-formed byte, a full-width digit, a space) try to break that assumption.
TEST(ColorFromHexTest, KeepsEveryComponentWithinRange) {
  std::optional<std::string> firstOutOfRange;
  const auto check = [&firstOutOfRange](const std::string& text) {
    if (firstOutOfRange) return;
    const auto color = std::get<SRGBColor>(colorFromHex(text).value);
    for (const double component : {color.red, color.green, color.blue, color.opacity}) {
      if (!(component >= 0 && component <= 1)) firstOutOfRange = text;
    }
  };
  std::string text;
  forEachText({"F", "0", "x", "\u0301", "\u200D", "\u20E3", "\xFF", "\uFF11", " "}, 5, check, text);
  forEachText({"F", "0", "x", "\u0301"}, 8, check, text);
  EXPECT_EQ(firstOutOfRange, std::nullopt);
}

}  // namespace
}  // namespace olvero
