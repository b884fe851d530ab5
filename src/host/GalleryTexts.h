#pragma once

#include <array>
#include <string_view>

#include "platform/family/WidgetFamily.h"

namespace olvero {

// The fixed texts of the gallery page, as localization keys: the page is labelled in the
// language the widgets are shown in. The template of translations lists them with the widgets'
// own keys.
namespace gallery_text {
inline constexpr char kHeading[] = "Widgets";
inline constexpr char kPlaceholderEntries[] = "Placeholder entries.";
inline constexpr char kStoredEntries[] = "The entries the widgets show now, from the shared store.";
inline constexpr char kLight[] = "Light";
inline constexpr char kDark[] = "Dark";
}  // namespace gallery_text

inline constexpr std::array<std::string_view, 8> kGalleryTexts = {
    gallery_text::kHeading,
    gallery_text::kPlaceholderEntries,
    gallery_text::kStoredEntries,
    sizeLabel(WidgetFamily::systemSmall),
    sizeLabel(WidgetFamily::systemMedium),
    sizeLabel(WidgetFamily::systemLarge),
    gallery_text::kLight,
    gallery_text::kDark,
};

}  // namespace olvero
