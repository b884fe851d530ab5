// colorFromHex on arbitrary bytes. It never fails, so besides crashes and undefined behaviour
// the findings are colours a view could not draw: not from components, or a component
// outside 0...1.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "styling/HexColor.h"

namespace {

bool inUnitRange(double component) { return component >= 0 && component <= 1; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const olvero::Color color = olvero::colorFromHex(text);
  const auto* srgb = std::get_if<olvero::SRGBColor>(&color.value);
  if (srgb == nullptr || color.opacityFactor != 1 || !inUnitRange(srgb->red) || !inUnitRange(srgb->green) ||
      !inUnitRange(srgb->blue) || !inUnitRange(srgb->opacity)) {
    std::fprintf(stderr, "colorFromHex gave a colour outside sRGB's unit range\n");
    std::abort();
  }
  return 0;
}
