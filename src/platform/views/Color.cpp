/*
 * Formats an sRGB colour as hex text and names the colour enums, with a fallback name for values
 * outside them.
 */
#include "platform/views/Color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace olvero {

namespace {

int componentByte(double component) { return static_cast<int>(std::lround(std::clamp(component, 0.0, 1.0) * 255)); }

}  // namespace

std::string hexText(const SRGBColor& color) {
  // Ten bytes hold "#", eight hex digits and the terminator. Clamping keeps each component to two
  // digits.
  char text[10];
  std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", componentByte(color.red), componentByte(color.green),
                componentByte(color.blue), componentByte(color.opacity));
  return text;
}

std::string_view toString(ColorScheme scheme) {
  switch (scheme) {
    case ColorScheme::light: return "light";
    case ColorScheme::dark: return "dark";
  }
  return "light";
}

std::string_view toString(NamedColor color) {
  switch (color) {
    case NamedColor::primary: return "primary";
    case NamedColor::secondary: return "secondary";
    case NamedColor::white: return "white";
    case NamedColor::gray: return "gray";
    case NamedColor::green: return "green";
    case NamedColor::orange: return "orange";
    case NamedColor::windowBackground: return "windowBackground";
  }
  return "primary";
}

}  // namespace olvero
