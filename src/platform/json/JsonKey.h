#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace olvero {

// The `Word` at `bytes`, which need not be aligned.
template <class Word>
Word loadWord(const char* bytes) {
  Word word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// Whether two object keys are the same text. Keys are a few letters long and the readers
// compare one with each field they pass: comparing a word or two at a time, the last word
// overlapping the first so that no byte past either key is read, beats calling memcmp, and
// comes down to a few instructions when one key is a constant the call is inlined with.
inline bool sameJsonKey(std::string_view a, std::string_view b) {
  const std::size_t size = a.size();
  if (size != b.size()) return false;
  const char* x = a.data();
  const char* y = b.data();
  if (size > 16) return std::memcmp(x, y, size) == 0;
  if (size >= 8) {
    return loadWord<std::uint64_t>(x) == loadWord<std::uint64_t>(y) &&
           loadWord<std::uint64_t>(x + size - 8) == loadWord<std::uint64_t>(y + size - 8);
  }
  if (size >= 4) {
    return loadWord<std::uint32_t>(x) == loadWord<std::uint32_t>(y) &&
           loadWord<std::uint32_t>(x + size - 4) == loadWord<std::uint32_t>(y + size - 4);
  }
  for (std::size_t i = 0; i < size; ++i) {
    if (x[i] != y[i]) return false;
  }
  return true;
}

}  // namespace olvero
