#pragma once

#include <string>
#include <string_view>

namespace olvero {

// Letter case of ASCII names only (file extensions, option values, captions made from them):
// every other byte is kept as it is, so UTF-8 text passes through unchanged. Header-only, for
// callers that link nothing of the text library.

constexpr char asciiLowercase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char asciiUppercase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

inline std::string asciiLowercased(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) c = asciiLowercase(c);
  return lowered;
}

// "Small" from "small".
inline std::string asciiCapitalized(std::string_view text) {
  std::string capitalized(text);
  if (!capitalized.empty()) capitalized.front() = asciiUppercase(capitalized.front());
  return capitalized;
}

}  // namespace olvero
