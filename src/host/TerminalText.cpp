/*
 * Copies text byte by byte into an escaped form. Printable ASCII and valid UTF-8 sequences pass
 * through, while C0 controls, DEL, C1 controls and bytes that do not start a valid sequence become
 * escapes.
 */
#include "host/TerminalText.h"

#include <cstdint>
#include <cstdio>

#include "platform/text/Utf8Sequence.h"

namespace olvero {
namespace {

std::string hexEscape(const char* format, unsigned value) {
  // Eight bytes hold the longest escape, a backslash-u and four hex digits, plus the terminating
  // null.
  char escape[8];
  std::snprintf(escape, sizeof escape, format, value);
  return escape;
}

}  // namespace

std::string escapedForTerminal(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  while (!text.empty()) {
    const auto c = static_cast<std::uint8_t>(text.front());
    if (c < 0x80) {
      switch (c) {
        case '\n': escaped += "\\n"; break;
        case '\r': escaped += "\\r"; break;
        case '\t': escaped += "\\t"; break;
        default:
          if (c < 0x20 || c == 0x7F) {
            escaped += hexEscape("\\x%02X", c);
          } else {
            escaped += static_cast<char>(c);
          }
      }
      text.remove_prefix(1);
      continue;
    }
    const std::size_t length = utf8SequenceLength(text);
    if (length == 0) {
      escaped += hexEscape("\\x%02X", c);
      text.remove_prefix(1);
      continue;
    }
    // C1 controls, U+0080 to U+009F, are C2 80 to C2 9F; terminals obey some of them.
    if (c == 0xC2 && static_cast<std::uint8_t>(text[1]) <= 0x9F) {
      escaped += hexEscape("\\u%04X", static_cast<std::uint8_t>(text[1]));
    } else {
      escaped.append(text.substr(0, length));
    }
    text.remove_prefix(length);
  }
  return escaped;
}

}  // namespace olvero
