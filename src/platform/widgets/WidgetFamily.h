#pragma once

#include <optional>
#include <string_view>

namespace olvero {

// The sizes a widget is offered in.
enum class WidgetFamily { systemSmall, systemMedium, systemLarge };

inline constexpr WidgetFamily kAllWidgetFamilies[] = {WidgetFamily::systemSmall, WidgetFamily::systemMedium,
                                                      WidgetFamily::systemLarge};

constexpr std::string_view toString(WidgetFamily family) {
  switch (family) {
    case WidgetFamily::systemSmall: return "systemSmall";
    case WidgetFamily::systemMedium: return "systemMedium";
    case WidgetFamily::systemLarge: return "systemLarge";
  }
  return "systemSmall";
}

// "systemSmall" or "small", and so on.
constexpr std::optional<WidgetFamily> widgetFamilyNamed(std::string_view name) {
  for (const WidgetFamily family : kAllWidgetFamilies) {
    const std::string_view full = toString(family);
    if (name == full) return family;
    // "small" is the full name without "system", in lower case.
    const std::string_view rest = full.substr(6);
    if (name.size() == rest.size() && name.substr(1) == rest.substr(1) && name.front() == rest.front() - 'A' + 'a') {
      return family;
    }
  }
  return std::nullopt;
}

}  // namespace olvero
