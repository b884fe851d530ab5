#include "host/TerminalText.h"

#include <cstdint>
#include <cstdio>

namespace olvero {
namespace {

std::string hexEscape(const char* format, unsigned value) {
  char escape[8];
  std::snprintf(escape, sizeof escape, format, value);
  return escape;
}

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0.
std::size_t sequenceLength(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(0);
  std::size_t length = 0;
  std::uint8_t low = 0x80;
  std::uint8_t high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return length;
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
    const std::size_t length = sequenceLength(text);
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
