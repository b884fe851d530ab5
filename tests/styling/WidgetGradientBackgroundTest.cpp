/*
 * Checks the widget's gradient background, which runs top to bottom with two opaque stops fixed
 * for each colour scheme. It also checks that a body built from an environment takes the scheme
 * from there and ignores the stored field. opaqueRgb turns colours into rounded bytes, so the
 * expectations compare whole numbers rather than fractions of 255.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/views/ViewOutline.h"
#include "styling/WidgetGradientBackground.h"

namespace olvero {
namespace {

struct Rgb {
  int red, green, blue;
  // The defaulted equality is what EXPECT_EQ uses; PrintTo below makes a failure print the three
  // components.
  bool operator==(const Rgb&) const = default;
};

void PrintTo(const Rgb& rgb, std::ostream* out) {
  *out << "(" << rgb.red << ", " << rgb.green << ", " << rgb.blue << ")";
}

// An opaque sRGB colour as 0-255 components; {-1, -1, -1} for anything else.
Rgb opaqueRgb(const Color& color) {
  const auto* srgb = std::get_if<SRGBColor>(&color.value);
  // The −1 sentinel never equals a real case, so a non-sRGB, translucent or faded colour always
  // fails the comparison.
  if (!srgb || srgb->opacity != 1 || color.opacityFactor != 1) return {-1, -1, -1};
  // Rounding brings the stored fraction back to its byte, so 42 / 255 × 255 gives 42 even with
  // floating error.
  const auto byte = [](double component) { return static_cast<int>(std::lround(component * 255)); };
  return {byte(srgb->red), byte(srgb->green), byte(srgb->blue)};
}

struct GradientCase {
  ColorScheme scheme;
  Rgb top, bottom;
};

TEST(WidgetGradientBackground, RunsTopToBottomInTheSchemesColours) {
  const GradientCase cases[] = {
      {ColorScheme::dark, {42, 31, 36}, {26, 21, 32}},
      {ColorScheme::light, {254, 247, 234}, {246, 217, 225}},
  };
  for (const GradientCase& c : cases) {
    SCOPED_TRACE(toString(c.scheme));
    const View background = WidgetGradientBackground{.colorScheme = c.scheme}.body();
    // No modifiers are expected: the gradient is the whole view, with nothing applied on top.
    EXPECT_TRUE(background.modifiers.empty());
    const auto& gradient = std::get<node::LinearGradient>(background.node);
    EXPECT_EQ(gradient.startPoint, UnitPoint::top);
    EXPECT_EQ(gradient.endPoint, UnitPoint::bottom);
    ASSERT_EQ(gradient.gradient.colors.size(), 2u);
    EXPECT_EQ(opaqueRgb(gradient.gradient.colors[0]), c.top);
    EXPECT_EQ(opaqueRgb(gradient.gradient.colors[1]), c.bottom);
  }
}

TEST(WidgetGradientBackground, FollowsTheEnvironmentsSchemeAlone) {
  for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
    const View expected = WidgetGradientBackground{.colorScheme = scheme}.body();
    for (const WidgetFamily family : kAllWidgetFamilies) {
      // Whatever the field held, the environment decides.
      const WidgetGradientBackground stale{.colorScheme =
                                               scheme == ColorScheme::dark ? ColorScheme::light : ColorScheme::dark};
      EXPECT_EQ(stale.body({.colorScheme = scheme, .widgetFamily = family}), expected)
          << toString(scheme) << ", " << toString(family);
    }
  }
  // The hex texts match the dark case's bytes: 2A 1F 24 is (42, 31, 36) and 1A 15 20 is (26, 21,
  // 32), each with FF opacity.
  EXPECT_EQ(toOutline(WidgetGradientBackground{.colorScheme = ColorScheme::dark}.body()),
            "LinearGradient(gradient: Gradient(colors: [Color(srgb: \"#2A1F24FF\"), Color(srgb: \"#1A1520FF\")]), "
            "startPoint: .top, endPoint: .bottom)\n");
}

}  // namespace
}  // namespace olvero
