#pragma once

#include "payloads/WidgetSuggestionItem.h"
#include "platform/views/Color.h"

namespace olvero {

// The colours a suggestion card or row works out afresh each time it is built, from the
// colour scheme and the item's own colour texts.
struct SuggestionItemStyle {
  Color mainText;
  Color itemFill;  // behind a card and an action badge
  double dividerOpacity = 0;
  Color dot;     // the item's memory colour
  Color action;  // the item's action colour

  bool operator==(const SuggestionItemStyle&) const = default;
};

// Only an absent colour text takes its default; a present one, even an empty or unreadable
// one, goes through `colorFromHex` as it is.
SuggestionItemStyle suggestionItemStyle(const WidgetSuggestionItem& item, ColorScheme colorScheme);

}  // namespace olvero
