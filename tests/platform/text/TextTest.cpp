#include <gtest/gtest.h>

#include <cstddef>
#include <string_view>

#include "platform/text/CharacterCount.h"
#include "platform/text/CharacterSet.h"
#include "platform/text/TextEquality.h"

namespace olvero {
namespace {

using namespace std::string_view_literals;

struct TrimCase {
  std::string_view text;
  std::string_view trimmed;
};

const TrimCase kTrimCases[] = {
    {"#4A90D9;", "4A90D9"},
    {"  4A 90\t\n", "4A 90"},
    {"«café»", "café"},
    {"🎨👍🏽F80🇫🇷", "F80"},
    {"¿１２３！", "１２３"},                 // full-width digits are numbers, the marks around them punctuation
    {"\u0301FFF\u0301", "\u0301FFF\u0301"},  // combining marks are alphanumeric
    {"Ⅻ½", "Ⅻ½"},
    {"A\u200D", "A"},  // by scalar: the joiner goes although it belongs to A's cluster
    {"a-b", "a-b"},
    {"!?", ""},
    {"", ""},
    {"\0AB\0"sv, "AB"},
    {"\xFF"
     "AB\xE2\x82",
     "AB"},  // ill-formed bytes are U+FFFD, a symbol
    {"A\xFF"
     "B",
     "A\xFF"
     "B"},
    {"\xED\xA0\x80", ""},  // an encoded surrogate is three ill-formed bytes
};

TEST(TextTest, TrimsNonAlphanumericScalarsAtBothEnds) {
  for (const TrimCase& row : kTrimCases) {
    SCOPED_TRACE(::testing::Message() << "text \"" << row.text << "\"");
    const std::string_view trimmed = trimmingNonAlphanumerics(row.text);
    EXPECT_EQ(trimmed, row.trimmed);
    if (!trimmed.empty()) {  // a view into the text, not a copy
      EXPECT_GE(trimmed.data(), row.text.data());
      EXPECT_LE(trimmed.data() + trimmed.size(), row.text.data() + row.text.size());
    }
  }
}

TEST(TextTest, TrimsWhitespaceAndNewlinesOnly) {
  const CharacterSet whitespace = CharacterSet::whitespacesAndNewlines();
  EXPECT_EQ(trimmingCharacters("\u3000\t a b\r\n\u0085\u2029", whitespace), "a b");
  EXPECT_EQ(trimmingCharacters("#a;", whitespace), "#a;");
  EXPECT_EQ(trimmingCharacters("\u200B"
                               "a",
                               whitespace),
            "\u200B"
            "a");  // zero-width space is Cf, not Zs
}

struct CountCase {
  std::string_view text;
  std::size_t count;
};

const CountCase kCountCases[] = {
    {"", 0},
    {"4A90D9", 6},
    {"\u00E9", 1},
    {"e\u0301", 1},
    {"e\u0301\u0327", 1},
    {"\r\n", 1},
    {"\n\r", 2},
    {"\u1112\u1161\u11AB", 1},  // 한 in conjoining jamo
    {"한국", 2},
    {"👨‍👩‍👧‍👦", 1},  // joined with U+200D
    {"👍🏽", 1},
    {"🇫🇷🇩🇪🇮", 3},  // regional indicators pair up from the start
    {"1\uFE0F\u20E3", 1},
    {"\u0301", 1},
    {"\xFF\xFE", 2},
    {"\xE2\x82", 1},  // one truncated sequence is one U+FFFD
    {"a\xE2\x82"
     "b",
     3},
    {"\xED\xA0\x80", 3},
    {"\xFF\u0301", 1},  // a mark after an ill-formed byte joins its U+FFFD
};

TEST(TextTest, CountsExtendedGraphemeClusters) {
  for (const CountCase& row : kCountCases) {
    SCOPED_TRACE(::testing::Message() << "text \"" << row.text << "\"");
    EXPECT_EQ(characterCount(row.text), row.count);
  }
}

struct EqualityCase {
  std::string_view a;
  std::string_view b;
  bool equal;
};

const EqualityCase kEqualityCases[] = {
    {"", "", true},
    {"item-1", "item-1", true},
    {"item-1", "item-2", false},
    {"item", "item ", false},
    {"\u00E9", "e\u0301", true},
    {"caf\u00E9", "cafe\u0301", true},
    {"e\u0301", "e", false},
    {"\u212A", "K", true},  // Kelvin sign: a non-ASCII scalar whose canonical form is ASCII
    {"\u00C5", "\u212B", true},
    {"\u212B", "A\u030A", true},
    {"q\u0307\u0323", "q\u0323\u0307", true},   // marks of different classes in either order
    {"a\u0301\u0300", "a\u0300\u0301", false},  // the same class keeps its order
    {"\u1112\u1161\u11AB", "한", true},
    {"\uFB01", "fi", false},  // compatibility forms differ
    {"\uFF11", "1", false},
    {"a\xFF", "a\xEF\xBF\xBD", true},  // an ill-formed byte is U+FFFD
    {"\xFF", "\xFE", true},
    {"\xFF"
     "e\u0301",
     "\xFE\u00E9", true},
};

TEST(TextTest, ComparesByCanonicalEquivalence) {
  for (const EqualityCase& row : kEqualityCases) {
    SCOPED_TRACE(::testing::Message() << "\"" << row.a << "\" and \"" << row.b << "\"");
    EXPECT_EQ(textsEqual(row.a, row.b), row.equal);
    EXPECT_EQ(textsEqual(row.b, row.a), row.equal);
  }
}

}  // namespace
}  // namespace olvero
