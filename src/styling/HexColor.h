#pragma once

#include <string_view>

#include "platform/views/Color.h"

namespace olvero {

// The sRGB colour written as hexadecimal text: "RGB", "RRGGBB" or "AARRGGBB" (alpha first),
// with anything that is not a letter, mark or number at either end ignored ("#4A90D9;").
// Never fails: text of another length is opaque black; text of a supported length with no
// readable digits is black, opaque for three or six characters, transparent for eight.
Color colorFromHex(std::string_view text);

}  // namespace olvero
