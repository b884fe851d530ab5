#pragma once

#include <string_view>

namespace olvero {

// Whether `text` is UTF-8 throughout: no stray continuation byte, no overlong form, no
// surrogate, nothing past U+10FFFF. Text read from the placement file or given on the command
// line is checked with it before it can reach JSON or a window title, where a stray byte throws.
bool isWellFormedUtf8(std::string_view text);

}  // namespace olvero
