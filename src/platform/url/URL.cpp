/*
 * Checks text as an absolute URL in one left-to-right pass: scheme characters up to the first
 * colon, then each later byte alone or as part of a percent escape.
 */
#include "platform/url/URL.h"

#include <string_view>

namespace olvero {

namespace {

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char c) { return isAsciiDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool isSchemeCharacter(char c) { return isAsciiLetter(c) || isAsciiDigit(c) || c == '+' || c == '-' || c == '.'; }

// The unreserved and reserved characters of a URL; "%" is checked with what follows it.
bool isUrlCharacter(char c) {
  constexpr std::string_view kMarks = "-._~:/?#[]@!$&'()*+,;=";
  return isAsciiLetter(c) || isAsciiDigit(c) || kMarks.find(c) != std::string_view::npos;
}

}  // namespace

std::optional<URL> URL::fromString(std::string_view text) {
  const std::size_t colon = text.find(':');
  // The first colon ends the scheme, so "a:b:c" has the scheme "a".
  if (colon == std::string_view::npos || colon == 0 || !isAsciiLetter(text[0])) return std::nullopt;
  for (std::size_t i = 1; i < colon; ++i) {
    if (!isSchemeCharacter(text[i])) return std::nullopt;
  }
  for (std::size_t i = colon + 1; i < text.size(); ++i) {
    if (text[i] == '%') {
      // For "x:%41" (size 5) the "%" is at 2, and 2 + 2 < 5 passes. A "%" one or two bytes before
      // the end fails.
      if (i + 2 >= text.size() || !isHexDigit(text[i + 1]) || !isHexDigit(text[i + 2])) return std::nullopt;
      // Together with the loop's increment, this steps past both escape digits.
      i += 2;
    } else if (!isUrlCharacter(text[i])) {
      return std::nullopt;
    }
  }
  // The colon's offset equals the scheme's length, which scheme() later uses to cut the text.
  return URL(std::string(text), colon);
}

}  // namespace olvero
