#include "platform/text/UnicodeScalar.h"

namespace olvero {

UnicodeScalar scalarAt(std::string_view text, std::size_t offset) {
  const auto byteAt = [text](std::size_t index) { return static_cast<unsigned char>(text[index]); };
  const unsigned char lead = byteAt(offset);
  if (lead < 0x80) return {lead, 1};

  // Well-formed sequences by their lead byte. The first continuation byte has a narrower range
  // after E0, ED, F0 and F4: that is what rules out overlong forms, surrogates (ED A0..BF) and
  // scalars beyond U+10FFFF, so none of them needs a check after decoding.
  std::size_t continuationCount = 0;
  char32_t value = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    continuationCount = 1;
    value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    continuationCount = 2;
    value = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    continuationCount = 3;
    value = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {kReplacementCharacter, 1};  // a stray continuation byte, C0, C1 or F5..FF
  }

  std::size_t length = 1;
  for (; length <= continuationCount; ++length) {
    if (offset + length >= text.size()) return {kReplacementCharacter, length};
    const unsigned char next = byteAt(offset + length);
    if (next < low || next > high) return {kReplacementCharacter, length};
    value = (value << 6) | (next & 0x3F);
    low = 0x80;
    high = 0xBF;
  }
  return {value, length};
}

}  // namespace olvero
