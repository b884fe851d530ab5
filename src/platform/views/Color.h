#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace olvero {

enum class ColorScheme { light, dark };
std::string_view toString(ColorScheme scheme);

// The platform's colours that follow the appearance; the renderer resolves them per scheme.
enum class NamedColor { primary, secondary, white, gray, green, orange, windowBackground };
std::string_view toString(NamedColor color);

// A colour from sRGB components, each from 0 to 1.
struct SRGBColor {
  double red = 0, green = 0, blue = 0, opacity = 1;
  bool operator==(const SRGBColor&) const = default;
};

// "#RRGGBBAA": each component × 255, rounded, clamped to 0...255.
std::string hexText(const SRGBColor& color);

// A colour of the view framework: named (kept symbolic in view trees) or from components,
// with the factor that `opacity(_:)` scaled it by.
struct Color {
  std::variant<NamedColor, SRGBColor> value;
  double opacityFactor = 1;

  static Color named(NamedColor color) { return {color}; }
  static Color srgb(double red, double green, double blue, double opacity = 1) {
    return {SRGBColor{red, green, blue, opacity}};
  }
  static Color primary() { return named(NamedColor::primary); }
  static Color secondary() { return named(NamedColor::secondary); }
  static Color white() { return named(NamedColor::white); }
  static Color gray() { return named(NamedColor::gray); }
  static Color green() { return named(NamedColor::green); }
  static Color orange() { return named(NamedColor::orange); }
  static Color windowBackground() { return named(NamedColor::windowBackground); }

  // The same colour with its opacity scaled by `factor`.
  Color opacity(double factor) const { return {value, opacityFactor * factor}; }

  bool operator==(const Color&) const = default;
};

}  // namespace olvero
