#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace olvero {

// A text read paragraph by paragraph: the runs between its line breaks (LF, CR, CR LF, VT,
// FF, NEL, U+2028 and U+2029), in valid UTF-8, bytes that are not UTF-8 replaced. Paragraphs
// are found as they are asked for, so that a text of many lines costs what is read of it.
class TextParagraphs {
 public:
  explicit TextParagraphs(std::string text);

  // The paragraph at `index`, counting from 0; nothing past the last. A text ending in a line
  // break ends in an empty paragraph, as an empty text is one.
  std::optional<std::string_view> paragraph(std::size_t index);

  // Whether anything but spaces, tabs and line breaks comes after paragraph `index`.
  bool visibleAfter(std::size_t index);

 private:
  bool findNext();

  std::string text_;
  std::size_t next_ = 0;                                    // where the paragraph after the last found begins
  bool ended_ = false;                                      // the last paragraph has been found
  std::vector<std::pair<std::size_t, std::size_t>> found_;  // [begin, end) in `text_`
};

// The length of the line break at `at` in `text`, or zero.
std::size_t lineBreakAt(std::string_view text, std::size_t at);

}  // namespace olvero
