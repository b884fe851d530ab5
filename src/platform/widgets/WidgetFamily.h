#pragma once

#include <optional>
#include <string_view>

namespace olvero {

// The sizes a widget is offered in.
enum class WidgetFamily { systemSmall, systemMedium, systemLarge };

std::string_view toString(WidgetFamily family);  // "systemSmall", ...
// "systemSmall" or "small", and so on.
std::optional<WidgetFamily> widgetFamilyNamed(std::string_view name);

inline constexpr WidgetFamily kAllWidgetFamilies[] = {WidgetFamily::systemSmall, WidgetFamily::systemMedium,
                                                      WidgetFamily::systemLarge};

}  // namespace olvero
