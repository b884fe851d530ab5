#include "styling/HexColor.h"

#include <cstdint>

#include "platform/scanner/Scanner.h"
#include "platform/text/CharacterCount.h"
#include "platform/text/CharacterSet.h"

namespace olvero {

Color colorFromHex(std::string_view text) {
  const std::string_view trimmed = trimmingNonAlphanumerics(text);
  // Nothing readable is 0: "GGGGGG" is black, and "ZZZZZZZZ" is black with alpha 0.
  const std::uint64_t v = Scanner(trimmed).scanHexLongLong().value_or(0);

  // The form goes by the length of the whole trimmed text in characters, not by the digits the
  // scan read: "12345G" is six characters whose scan stopped after five digits.
  //
  // No component can leave 0-255, so nothing is masked beyond the table: v has at most n digits.
  // The scan starts at the first character (trimming leaves no white space to skip), and each
  // digit it reads is a character of its own, since no segmentation rule joins two ASCII hex
  // digits and whatever could join one to the next (a mark, a joiner) ends the scan.
  constexpr std::uint64_t kOpaque = 255;
  constexpr std::uint64_t kNibbleToByte = 17;  // 0xF × 17 = 0xFF: "F80" means "FF8800"
  std::uint64_t red = 0;
  std::uint64_t green = 0;
  std::uint64_t blue = 0;
  std::uint64_t alpha = kOpaque;
  switch (characterCount(trimmed)) {
    case 3:
      red = (v >> 8) * kNibbleToByte;
      green = ((v >> 4) & 0xF) * kNibbleToByte;
      blue = (v & 0xF) * kNibbleToByte;
      break;
    case 6:
      red = v >> 16;
      green = (v >> 8) & 0xFF;
      blue = v & 0xFF;
      break;
    case 8:
      red = (v >> 16) & 0xFF;
      green = (v >> 8) & 0xFF;
      blue = v & 0xFF;
      alpha = v >> 24;
      break;
    default: break;
  }
  constexpr double kFull = 255.0;
  return Color::srgb(static_cast<double>(red) / kFull, static_cast<double>(green) / kFull,
                     static_cast<double>(blue) / kFull, static_cast<double>(alpha) / kFull);
}

}  // namespace olvero
