/*
 * Paints the widget background as a top-to-bottom gradient between two hex stops picked by colour
 * scheme; the environment overload copies the scheme into a fresh value and renders that.
 */
#include "styling/WidgetGradientBackground.h"

#include <string_view>

#include "styling/HexColor.h"

namespace olvero {
namespace {

struct GradientStops {
  std::string_view top;
  std::string_view bottom;
};

constexpr GradientStops kDarkStops{"2A1F24", "1A1520"};
constexpr GradientStops kLightStops{"FEF7EA", "F6D9E1"};

}  // namespace

View WidgetGradientBackground::body(const EnvironmentValues& environment) const {
  return WidgetGradientBackground{.colorScheme = environment.colorScheme}.body();
}

View WidgetGradientBackground::body() const {
  // Any scheme but dark takes the light stops.
  const GradientStops& stops = colorScheme == ColorScheme::dark ? kDarkStops : kLightStops;
  return LinearGradient(Gradient{{colorFromHex(stops.top), colorFromHex(stops.bottom)}}, UnitPoint::top,
                        UnitPoint::bottom);
}

}  // namespace olvero
