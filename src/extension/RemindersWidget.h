/*
 * Declares the Reminders widget: its kind string and the configuration built by body.
 */
#pragma once

#include <string>

#include "platform/widgets/WidgetConfiguration.h"

namespace olvero {

struct RemindersWidget {
  std::string kind = "RemindersWidget";
  WidgetConfiguration body() const;
};

}  // namespace olvero
