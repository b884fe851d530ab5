#pragma once

#include "platform/family/WidgetFamily.h"
#include "platform/locale/Locale.h"
#include "platform/views/Color.h"
#include "platform/views/LayoutDirection.h"

namespace olvero {

// What the host tells the views it evaluates. The host decides these and supplies them when it
// evaluates a content function; a content function passes them on and never sets them.
//
// A view that reads its environment is a value with a body made from the environment:
// `View body(const EnvironmentValues& environment) const`. The tree a body returns is plain
// data for that one environment; evaluating the body again with another environment gives
// another tree, and nothing of the environment stays behind in either.
struct EnvironmentValues {
  ColorScheme colorScheme = ColorScheme::light;
  WidgetFamily widgetFamily = WidgetFamily::systemSmall;
  // The user's language and region, and the direction of the language the views are shown in:
  // right to left only when the texts are translated into a right-to-left language.
  Locale locale = {};
  LayoutDirection layoutDirection = LayoutDirection::leftToRight;

  bool operator==(const EnvironmentValues&) const = default;
};

}  // namespace olvero
