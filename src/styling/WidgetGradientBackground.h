#pragma once

#include "platform/views/ViewBuilder.h"

namespace olvero {

// The suggestions widget's container background: a vertical two-colour gradient, warm and
// pale in the light scheme, a deep plum in the dark one. It follows the colour scheme alone.
struct WidgetGradientBackground {
  ColorScheme colorScheme = ColorScheme::light;

  // The background as the host evaluates it: `colorScheme` comes from the environment, as the
  // platform fills a view's environment properties before it asks for the body.
  View body(const EnvironmentValues& environment) const;
  // The background for `colorScheme` as it stands.
  View body() const;
};

}  // namespace olvero
