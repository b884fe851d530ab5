#pragma once

#include <cstddef>
#include <string_view>

namespace olvero {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// One Unicode scalar read from UTF-8 text, with the number of bytes it took.
struct UnicodeScalar {
  char32_t value = 0;
  std::size_t length = 0;
};

// The scalar that starts at byte `offset` of `text` (offset < text.size()).
//
// The platform's texts are always well-formed: bytes that are not UTF-8 were repaired when the
// text was made, each maximal ill-formed subpart (a lead byte with the continuation bytes that
// still fit it) becoming one U+FFFD. Reading ill-formed bytes the same way here means trimming,
// counting and comparing treat such bytes exactly as the platform would treat the repaired text,
// and never split a well-formed scalar that follows them.
UnicodeScalar scalarAt(std::string_view text, std::size_t offset);

}  // namespace olvero
