#pragma once

#include <string>
#include <string_view>

namespace olvero {

// `text` as the platform holds it: every maximal ill-formed subpart of its UTF-8 (see
// `scalarAt`) replaced by one U+FFFD, the rest unchanged. Text that did not come through the
// platform (a file of the user's in another encoding) becomes text that any JSON writer and
// every view take, and reads as the platform would read the same bytes.
std::string wellFormedText(std::string_view text);

}  // namespace olvero
