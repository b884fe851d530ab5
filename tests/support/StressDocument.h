#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace olvero {

// The documents of the concurrency test. Document `index` is its eight-byte marker "<nnnnnn>"
// repeated to a length that only the index decides, from 8 bytes to 500 KB; a read that mixed
// the pages of two documents, or stopped short, breaks the repetition or the length.
namespace stressDocument {

inline constexpr std::size_t kMarkerSize = 8;
inline constexpr std::size_t kLargest = std::size_t{500} * 1024;

inline std::uint64_t mix(std::uint64_t value) {
  value += 0x9e3779b97f4a7c15u;
  value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9u;
  value = (value ^ (value >> 27)) * 0x94d049bb133111ebu;
  return value ^ (value >> 31);
}

// Spread evenly over the powers of two, so that tiny and large documents both come often.
inline std::size_t sizeOf(std::uint64_t index) {
  const std::uint64_t random = mix(index);
  const std::uint64_t span = std::uint64_t{8} << ((random >> 40) % 17);
  return std::min<std::size_t>(kMarkerSize + random % span, kLargest);
}

inline std::string make(std::uint64_t index) {
  char marker[kMarkerSize + 1];
  std::snprintf(marker, sizeof marker, "<%06u>", static_cast<unsigned>(index % 1000000));
  std::string document(sizeOf(index), '\0');
  for (std::size_t i = 0; i < document.size(); ++i) document[i] = marker[i % kMarkerSize];
  return document;
}

// The index of a whole document, or nothing for bytes that no write produced.
inline std::optional<std::uint64_t> indexOf(std::string_view document) {
  if (document.size() < kMarkerSize || document[0] != '<' || document[kMarkerSize - 1] != '>') return std::nullopt;
  std::uint64_t index = 0;
  for (std::size_t i = 1; i + 1 < kMarkerSize; ++i) {
    if (document[i] < '0' || document[i] > '9') return std::nullopt;
    index = index * 10 + static_cast<std::uint64_t>(document[i] - '0');
  }
  if (document != make(index)) return std::nullopt;
  return index;
}

}  // namespace stressDocument
}  // namespace olvero
