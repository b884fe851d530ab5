#include "suggestions/SuggestionItemStyle.h"

#include <string_view>

#include "styling/HexColor.h"
#include "styling/MainTextColor.h"

namespace olvero {
namespace {

constexpr std::string_view kDefaultMemoryColor = "4A90D9";
constexpr std::string_view kDefaultActionColor = "007AFF";

}  // namespace

SuggestionItemStyle suggestionItemStyle(const WidgetSuggestionItem& item, ColorScheme colorScheme) {
  const bool dark = colorScheme == ColorScheme::dark;
  // A white wash over the gradient background: a hint of it on dark, a milky panel on light.
  // The dividers likewise stay fainter on dark, where they would otherwise stand out.
  return {
      .mainText = mainTextColor(colorScheme),
      .itemFill = Color::white().opacity(dark ? 0.1 : 0.6),
      .dividerOpacity = dark ? 0.2 : 0.3,
      .dot = colorFromHex(item.memoryColor ? std::string_view(*item.memoryColor) : kDefaultMemoryColor),
      .action = colorFromHex(item.actionColor ? std::string_view(*item.actionColor) : kDefaultActionColor),
  };
}

}  // namespace olvero
