/*
 * Rebuilds the text scalar by scalar, copying well-formed sequences unchanged and writing U+FFFD's
 * three UTF-8 bytes for each ill-formed subpart.
 */
#include "platform/text/WellFormedText.h"

#include "platform/text/UnicodeScalar.h"

namespace olvero {

std::string wellFormedText(std::string_view text) {
  std::string result;
  result.reserve(text.size() + 8);
  for (std::size_t offset = 0; offset < text.size();) {
    const UnicodeScalar scalar = scalarAt(text, offset);
    // A well-formed U+FFFD in the input also lands here and comes out as the same bytes.
    if (scalar.value == kReplacementCharacter) {
      result += "\xEF\xBF\xBD";
    } else {
      result.append(text, offset, scalar.length);
    }
    offset += scalar.length;
  }
  return result;
}

}  // namespace olvero
