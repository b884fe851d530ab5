#pragma once

#include <cstddef>

#include "platform/family/WidgetFamily.h"

namespace olvero {

// How many items a widget of this size shows, in both widgets, in providers and views alike.
constexpr std::size_t sizeLimit(WidgetFamily family) {
  switch (family) {
    case WidgetFamily::systemMedium: return 3;
    case WidgetFamily::systemLarge: return 6;
    case WidgetFamily::systemSmall: return 2;
  }
  return 2;
}

}  // namespace olvero
