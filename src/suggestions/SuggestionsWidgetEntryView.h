#pragma once

#include "payloads/WidgetSuggestionItem.h"
#include "platform/views/ViewBuilder.h"
#include "suggestions/SuggestionsEntry.h"

namespace olvero {

// The suggestions widget's root view: an empty state, or the layout of the widget's size with
// a header counting the suggestions, the first ones as cards (small, medium) or rows (large)
// and, in the large size, a line counting the rest. A tap anywhere opens the companion
// application's suggestions screen.
struct SuggestionsWidgetEntryView {
  WidgetFamily family = WidgetFamily::systemSmall;
  ColorScheme colorScheme = ColorScheme::light;
  SuggestionsEntry entry{};

  // The tree as the host evaluates it: `family` and `colorScheme` come from the environment, as
  // the platform fills a view's environment properties before it asks for the body.
  View body(const EnvironmentValues& environment) const;
  // The tree for the fields as they stand.
  View body() const;

  View headerView() const;
  View emptyStateView() const;
  View smallLayout() const;
  View mediumLayout() const;
  View largeLayout() const;

  // The compact card of the small and medium layouts (in SuggestionCard.cpp); it reads
  // `colorScheme`.
  View suggestionCard(const WidgetSuggestionItem& item) const;
  // The full row of the large layout, then a divider unless it is the last row shown (in
  // SuggestionRow.cpp); it reads `colorScheme` and `entry`.
  ViewList suggestionRow(const WidgetSuggestionItem& item) const;
};

}  // namespace olvero
