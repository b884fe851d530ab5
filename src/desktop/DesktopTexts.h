#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/family/WidgetFamily.h"
#include "platform/views/LocalizationTable.h"

namespace olvero {

// The desktop host's own words, in its widget menu and gallery window, as localization keys:
// they are shown in the language the widgets are shown in, and the template of translations
// lists them.
namespace desktop_text {
inline constexpr char kRemoveWidget[] = "Remove Widget";
inline constexpr char kAddWidgets[] = "Add Widgets\u2026";
inline constexpr char kGalleryTitle[] = "Widgets";
inline constexpr char kChoosePreview[] = "Choose a preview to put that widget on the desktop.";
}  // namespace desktop_text

inline constexpr std::array<std::string_view, 7> kDesktopTexts = {
    sizeLabel(WidgetFamily::systemSmall),
    sizeLabel(WidgetFamily::systemMedium),
    sizeLabel(WidgetFamily::systemLarge),
    desktop_text::kRemoveWidget,
    desktop_text::kAddWidgets,
    desktop_text::kGalleryTitle,
    desktop_text::kChoosePreview,
};

// A fixed text (no arguments) as `table` shows it.
inline std::string desktopText(std::string_view key, const LocalizationTable& table) {
  return localizedString(LocalizedStringKey(std::string(key)), table);
}

}  // namespace olvero
