#pragma once

#include <string_view>

namespace olvero {

// Whether two texts are equal as the platform compares texts: by canonical equivalence, so
// "é" precomposed (U+00E9) equals "e" + U+0301, and the Kelvin sign U+212A equals "K".
// Compatibility forms stay distinct ("ﬁ" is not "fi", "１" is not "1"). Ill-formed bytes read
// as U+FFFD (see `scalarAt`).
bool textsEqual(std::string_view a, std::string_view b);

}  // namespace olvero
