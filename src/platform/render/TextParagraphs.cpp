#include "platform/render/TextParagraphs.h"

#include <glib.h>

namespace olvero {

std::size_t lineBreakAt(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0U; };
  switch (byte(at)) {
    case '\n':
    case '\v':
    case '\f': return 1;
    case '\r': return byte(at + 1) == '\n' ? 2 : 1;
    case 0xC2: return byte(at + 1) == 0x85 ? 2 : 0;
    case 0xE2: return byte(at + 1) == 0x80 && (byte(at + 2) == 0xA8 || byte(at + 2) == 0xA9) ? 3 : 0;
    default: return 0;
  }
}

TextParagraphs::TextParagraphs(std::string text) : text_(std::move(text)) {}

std::optional<std::string_view> TextParagraphs::paragraph(std::size_t index) {
  while (found_.size() <= index) {
    if (!findNext()) return std::nullopt;
  }
  const auto [begin, end] = found_[index];
  return std::string_view(text_).substr(begin, end - begin);
}

bool TextParagraphs::findNext() {
  if (ended_) return false;
  const std::size_t begin = next_;
  std::size_t end = begin;
  std::size_t breakLength = 0;
  while (end < text_.size() && (breakLength = lineBreakAt(text_, end)) == 0) ++end;
  // Payload text is shown verbatim; bytes that are not UTF-8 show as replacement characters
  // rather than stopping Pango. What is already found stays where it is.
  if (!g_utf8_validate_len(text_.data() + begin, end - begin, nullptr)) {
    gchar* valid = g_utf8_make_valid(text_.data() + begin, static_cast<gssize>(text_.size() - begin));
    text_.replace(begin, std::string::npos, valid);
    g_free(valid);
    return findNext();
  }
  found_.emplace_back(begin, end);
  ended_ = end >= text_.size();
  next_ = end + breakLength;
  return true;
}

bool TextParagraphs::visibleAfter(std::size_t index) {
  if (!paragraph(index)) return false;
  for (std::size_t at = found_[index].second; at < text_.size();) {
    if (const std::size_t length = lineBreakAt(text_, at); length > 0) {
      at += length;
    } else if (text_[at] == ' ' || text_[at] == '\t') {
      ++at;
    } else {
      return true;
    }
  }
  return false;
}

}  // namespace olvero
