#include "platform/text/CharacterCount.h"

#include <utf8proc.h>

#include "platform/text/UnicodeScalar.h"

namespace olvero {

std::size_t characterCount(std::string_view text) {
  std::size_t count = 0;
  // The stateful break test carries what regional-indicator pairs and emoji sequences need; it
  // must see every pair of neighbours in order.
  utf8proc_int32_t state = 0;
  utf8proc_int32_t previous = -1;
  for (std::size_t offset = 0; offset < text.size();) {
    const UnicodeScalar scalar = scalarAt(text, offset);
    const auto current = static_cast<utf8proc_int32_t>(scalar.value);
    if (previous < 0 || utf8proc_grapheme_break_stateful(previous, current, &state)) ++count;
    previous = current;
    offset += scalar.length;
  }
  return count;
}

}  // namespace olvero
