#pragma once

#include <vector>

#include "extension/RemindersWidget.h"
#include "extension/SuggestionsWidget.h"
#include "platform/widgets/WidgetBundle.h"

namespace olvero {

// The extension's widgets, in the order the gallery lists them.
struct OlveroWidgetsBundle : WidgetBundle<OlveroWidgetsBundle> {
  std::vector<WidgetConfiguration> body() const { return {RemindersWidget{}.body(), SuggestionsWidget{}.body()}; }
};

}  // namespace olvero
