/*
 * Maps each widget family to its full name and back, accepting either the full name or the short
 * lower-case one.
 */
#include "platform/widgets/WidgetFamily.h"

namespace olvero {

std::string_view toString(WidgetFamily family) {
  switch (family) {
    case WidgetFamily::systemSmall: return "systemSmall";
    case WidgetFamily::systemMedium: return "systemMedium";
    case WidgetFamily::systemLarge: return "systemLarge";
  }
  return "systemSmall";
}

std::optional<WidgetFamily> widgetFamilyNamed(std::string_view name) {
  for (const WidgetFamily family : kAllWidgetFamilies) {
    std::string_view full = toString(family);
    if (name == full) return family;
    std::string_view shortName = full.substr(6);  // "Small"
    // "small" matches "Small": both have length 5, both end in "mall", and 's' equals 'S' − 'A' +
    // 'a'.
    if (name.size() == shortName.size() && name.substr(1) == shortName.substr(1) &&
        name.front() == shortName.front() - 'A' + 'a') {
      return family;
    }
  }
  return std::nullopt;
}

}  // namespace olvero
