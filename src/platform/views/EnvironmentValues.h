#pragma once

#include "platform/family/WidgetFamily.h"
#include "platform/views/Color.h"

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

  bool operator==(const EnvironmentValues&) const = default;
};

}  // namespace olvero
