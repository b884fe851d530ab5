#pragma once

#include <cstddef>
#include <string_view>

namespace olvero {

// The length of `text` in characters as the platform counts them: extended grapheme clusters
// (UAX #29), so "e" + U+0301, "\r\n", a Hangul syllable written in jamo and an emoji joined with
// U+200D each count one. Ill-formed bytes read as U+FFFD (see `scalarAt`).
std::size_t characterCount(std::string_view text);

}  // namespace olvero
