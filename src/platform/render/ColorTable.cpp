/*
 * Maps named colours to sRGB for each colour scheme from a fixed table of light and dark pairs. A
 * Color resolves through that lookup or through its own sRGB value, and its opacity factor is
 * applied last.
 */
#include "platform/render/ColorTable.h"

#include <variant>

#include "platform/views/Overloaded.h"

namespace olvero {
namespace {

// Components are given on a 0–255 scale and stored as fractions: rgb(255, 149, 0) becomes (1,
// 0.584…, 0), fully opaque.
constexpr SRGBColor rgb(int red, int green, int blue, double opacity = 1) {
  return {red / 255.0, green / 255.0, blue / 255.0, opacity};
}

struct SchemePair {
  SRGBColor light;
  SRGBColor dark;
};

constexpr SchemePair pairFor(NamedColor color) {
  switch (color) {
    case NamedColor::primary: return {rgb(0, 0, 0), rgb(255, 255, 255)};
    case NamedColor::secondary: return {rgb(60, 60, 67, 0.6), rgb(235, 235, 245, 0.6)};
    case NamedColor::white: return {rgb(255, 255, 255), rgb(255, 255, 255)};
    case NamedColor::gray: return {rgb(142, 142, 147), rgb(142, 142, 147)};
    case NamedColor::green: return {rgb(52, 199, 89), rgb(48, 209, 88)};
    case NamedColor::orange: return {rgb(255, 149, 0), rgb(255, 159, 10)};
    case NamedColor::windowBackground: return {rgb(236, 236, 236), rgb(50, 50, 50)};
  }
  // Reached only for a value outside the listed enumerators, which takes the primary pair.
  return {rgb(0, 0, 0), rgb(255, 255, 255)};
}

constexpr SchemePair kSeparator{rgb(60, 60, 67, 0.29), rgb(84, 84, 88, 0.6)};

constexpr SRGBColor pick(const SchemePair& pair, ColorScheme scheme) {
  // Every scheme other than dark takes the light value.
  return scheme == ColorScheme::dark ? pair.dark : pair.light;
}

}  // namespace

SRGBColor resolvedColor(NamedColor color, ColorScheme scheme) { return pick(pairFor(color), scheme); }

SRGBColor separatorColor(ColorScheme scheme) { return pick(kSeparator, scheme); }

SRGBColor resolvedColor(const Color& color, ColorScheme scheme) {
  SRGBColor resolved = std::visit(Overloaded{[&](NamedColor named) { return resolvedColor(named, scheme); },
                                             [](const SRGBColor& srgb) { return srgb; }},
                                  color.value);
  // The factor multiplies the table's opacity rather than replacing it: secondary in light, at
  // 0.6, with a factor of 0.5 ends at 0.3.
  resolved.opacity *= color.opacityFactor;
  return resolved;
}

}  // namespace olvero
