/*
 * Declares the Suggestions widget: its kind string and the configuration built by body.
 */
#pragma once

#include <string>

#include "platform/widgets/WidgetConfiguration.h"

namespace olvero {

struct SuggestionsWidget {
  std::string kind = "SuggestionsWidget";
  WidgetConfiguration body() const;
};

}  // namespace olvero
