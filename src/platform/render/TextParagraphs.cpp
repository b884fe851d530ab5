#include "platform/render/TextParagraphs.h"

#include <glib.h>

#include <algorithm>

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

TextParagraphs::TextParagraphs(std::string text) : text_(std::move(text)) { found_.push_back({}); }

std::optional<TextParagraphs::Part> TextParagraphs::paragraph(std::size_t index, std::size_t bytes) {
  while (found_.size() <= index) {
    Found& last = found_.back();
    readTo(last, text_.size());
    if (last.next > text_.size()) return std::nullopt;
    found_.push_back({last.next, last.next, false, 0});
  }
  Found& found = found_[index];
  readTo(found, found.begin + std::min(bytes, text_.size() - found.begin));
  std::size_t end = found.ended ? found.end : std::min(found.end, found.begin + bytes);
  // Whole characters only.
  while (end > found.begin && end < text_.size() && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
  return Part{std::string_view(text_).substr(found.begin, end - found.begin), found.ended};
}

// Reads `found` on to `until` or its line break, whichever comes first, making what it reads
// valid UTF-8: payload text is shown verbatim, and bytes that are not UTF-8 show as replacement
// characters rather than stopping Pango. Text already read stays where it is.
void TextParagraphs::readTo(Found& found, std::size_t until) {
  if (found.ended) return;
  if (found.end >= text_.size()) {
    found.ended = true;
    found.next = text_.size() + 1;
    return;
  }
  if (found.end >= until) return;
  const std::size_t from = found.end;
  std::size_t at = from;
  std::size_t breakLength = 0;
  while (at < until && (breakLength = lineBreakAt(text_, at)) == 0) ++at;
  // Whole characters only: the last one read may run on past `until`.
  std::size_t checked = at;
  if (breakLength == 0 && at < text_.size()) {
    while (checked > from && (static_cast<unsigned char>(text_[checked]) & 0xC0) == 0x80) --checked;
  }
  if (!g_utf8_validate_len(text_.data() + from, checked - from, nullptr)) {
    gchar* valid = g_utf8_make_valid(text_.data() + from, static_cast<gssize>(text_.size() - from));
    text_.replace(from, std::string::npos, valid);
    g_free(valid);
    readTo(found, std::min(until, text_.size()));
    return;
  }
  found.end = checked;
  if (breakLength > 0 || checked >= text_.size()) {
    found.ended = true;
    found.next = breakLength > 0 ? checked + breakLength : text_.size() + 1;
  }
}

bool TextParagraphs::visibleAfter(std::size_t index) const {
  const Found& found = found_.at(index);
  for (std::size_t at = found.end; at < text_.size();) {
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
