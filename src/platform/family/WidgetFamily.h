#pragma once

#include <optional>
#include <string_view>

namespace olvero {

// The sizes a widget is offered in. Below both the views (whose environment names the family)
// and the widget contract (whose requests do).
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

// The name the tool's options, file names and captions use: "small", "medium", "large".
constexpr std::string_view shortName(WidgetFamily family) {
  switch (family) {
    case WidgetFamily::systemSmall: return "small";
    case WidgetFamily::systemMedium: return "medium";
    case WidgetFamily::systemLarge: return "large";
  }
  return "small";
}

// The size as a host names it to the user, in its gallery and menus: "Small", "Medium",
// "Large". A localization key.
constexpr std::string_view sizeLabel(WidgetFamily family) {
  switch (family) {
    case WidgetFamily::systemSmall: return "Small";
    case WidgetFamily::systemMedium: return "Medium";
    case WidgetFamily::systemLarge: return "Large";
  }
  return "Small";
}

// "systemSmall" or "small", and so on, in exactly that letter case.
constexpr std::optional<WidgetFamily> widgetFamilyNamed(std::string_view name) {
  for (const WidgetFamily family : kAllWidgetFamilies) {
    if (name == toString(family) || name == shortName(family)) return family;
  }
  return std::nullopt;
}

}  // namespace olvero
