/*
 * Checks TextParagraphs, which splits text into paragraphs at every line break and replaces
 * invalid UTF-8. It returns each paragraph by index, read up to a byte limit, and says whether
 * visible text follows a paragraph. allParagraphs asks for indices from 0 until none is returned,
 * with no limit, so every part must come back whole.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/render/TextParagraphs.h"

namespace olvero {
namespace {

std::vector<std::string> allParagraphs(const std::string& text) {
  TextParagraphs paragraphs(text);
  std::vector<std::string> all;
  for (std::size_t i = 0;; ++i) {
    const std::optional<TextParagraphs::Part> part = paragraphs.paragraph(i, std::string::npos);
    if (!part) return all;
    EXPECT_TRUE(part->whole) << text;
    all.emplace_back(part->text);
  }
}

TEST(TextParagraphs, SplitAtEveryLineBreakAndMadeValid) {
  struct Case {
    std::string text;
    std::vector<std::string> paragraphs;
  };
  // A lone CR is a break of its own and CRLF counts as one, so "\r\r\n" gives three empty
  // paragraphs. A trailing break adds a final empty one.
  const Case cases[] = {
      {"", {""}},
      {"one", {"one"}},
      {"a\nb\rc\r\nd\ve\ff", {"a", "b", "c", "d", "e", "f"}},
      {"a\u0085b\u2028c\u2029d", {"a", "b", "c", "d"}},
      {"ends\n", {"ends", ""}},
      {"\n\n", {"", "", ""}},
      {"\r\r\n", {"", "", ""}},
      {"not\u2027a break \u00c2", {"not\u2027a break \u00c2"}},
      {"bad \xff byte\nnext", {"bad \ufffd byte", "next"}},
  };
  for (const Case& c : cases) EXPECT_EQ(allParagraphs(c.text), c.paragraphs) << c.text;
}

TEST(TextParagraphs, ReadsNoFurtherThanAsked) {
  TextParagraphs paragraphs(std::string(1000, 'x') + "\u00e9" + "\nnext");
  const auto start = paragraphs.paragraph(0, 10);
  ASSERT_TRUE(start);
  EXPECT_EQ(start->text, std::string(10, 'x'));
  EXPECT_FALSE(start->whole);
  // A character is never cut in two.
  EXPECT_EQ(paragraphs.paragraph(0, 1001)->text, std::string(1000, 'x'));
  EXPECT_EQ(paragraphs.paragraph(1, 10)->text, "next");
  // Returning paragraph 1 required reading paragraph 0 to its end, so paragraph 0 is now whole
  // even under a limit of 10.
  EXPECT_TRUE(paragraphs.paragraph(0, 10)->whole) << "read whole to reach the next";
  EXPECT_FALSE(paragraphs.paragraph(2, 10));
  // Nor once the paragraph has been read further, or made valid.
  TextParagraphs replaced(std::string(100, '\xff'));
  ASSERT_TRUE(replaced.paragraph(0, 300));
  // Each bad byte becomes U+FFFD, three bytes long, so a limit of 10 holds three whole
  // replacements, 9 bytes.
  EXPECT_EQ(replaced.paragraph(0, 10)->text.size(), 9U);
}

TEST(TextParagraphs, VisibleTextAfterAParagraph) {
  TextParagraphs blank("done\n \t\r\n\u2028");
  ASSERT_TRUE(blank.paragraph(0, std::string::npos));
  // Only spaces, tabs and breaks follow "done", so nothing visible comes after it.
  EXPECT_FALSE(blank.visibleAfter(0));
  TextParagraphs more("done\n\n  more");
  ASSERT_TRUE(more.paragraph(0, std::string::npos));
  EXPECT_TRUE(more.visibleAfter(0));
}

}  // namespace
}  // namespace olvero
