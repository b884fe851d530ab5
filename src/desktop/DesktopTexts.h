#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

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

// "Add Reminders, Small": what choosing a gallery preview does, said by its tooltip and to a
// screen reader. The widget's name and the size's label come already in the language shown.
inline LocalizedStringKey addWidgetKey(std::string_view widget, std::string_view size) {
  LocalizedStringKey::StringInterpolation key(6, 2);
  key.appendLiteral("Add ");
  key.appendInterpolation(widget);
  key.appendLiteral(", ");
  key.appendInterpolation(size);
  return LocalizedStringKey(std::move(key));
}

// "Reminders (Small) added as reminders-2.": the gallery's answer once the placement is saved,
// naming it as the commands take it.
inline LocalizedStringKey widgetAddedKey(std::string_view widget, std::string_view size, std::string_view placement) {
  LocalizedStringKey::StringInterpolation key(14, 3);
  key.appendInterpolation(widget);
  key.appendLiteral(" (");
  key.appendInterpolation(size);
  key.appendLiteral(") added as ");
  key.appendInterpolation(placement);
  key.appendLiteral(".");
  return LocalizedStringKey(std::move(key));
}

}  // namespace olvero
