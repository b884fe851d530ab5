#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace olvero {

// A text read paragraph by paragraph: the runs between its line breaks (LF, CR, CR LF, VT,
// FF, NEL, U+2028 and U+2029), in valid UTF-8, bytes that are not UTF-8 replaced. The text is
// read only as far as it is asked for, so that a long text costs what is shown of it.
class TextParagraphs {
 public:
  explicit TextParagraphs(std::string text);

  // Paragraph `index` (counting from 0), read no further than `bytes` into it, and whether that
  // is all of it; nothing past the last paragraph. The paragraphs before it are read whole. A
  // text ending in a line break ends in an empty paragraph, as an empty text is one.
  struct Part {
    std::string_view text;
    bool whole = true;
  };
  std::optional<Part> paragraph(std::size_t index, std::size_t bytes);

  // Whether anything but spaces, tabs and line breaks comes after paragraph `index`, which
  // must have been read whole.
  bool visibleAfter(std::size_t index) const;

 private:
  struct Found {
    std::size_t begin = 0;
    std::size_t end = 0;  // the paragraph's end once its line break is found, else how far it is read
    bool ended = false;
    std::size_t next = 0;  // where the paragraph after it begins, once ended
  };
  void readTo(Found& found, std::size_t until);

  std::string text_;
  std::vector<Found> found_;
};

// The length of the line break at `at` in `text`, or zero.
std::size_t lineBreakAt(std::string_view text, std::size_t at);

}  // namespace olvero
