#pragma once

#include <cstddef>
#include <string_view>

namespace olvero {

// The length of the well-formed UTF-8 sequence at the start of `text` (1 to 4), or 0 when it
// starts with none: a stray continuation byte, an overlong form, a surrogate, a scalar past
// U+10FFFF or a sequence cut short. 0 for empty text.
std::size_t utf8SequenceLength(std::string_view text);

// Whether `text` is well-formed UTF-8 throughout.
bool isWellFormedUtf8(std::string_view text);

}  // namespace olvero
