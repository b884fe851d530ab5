/*
 * Builds the large layout's row for one suggestion and decides whether a divider follows it. The
 * row lays a dot, a text column and an optional badge-shaped action label side by side.
 * suggestionRow returns the row plus, unless it is the last row shown, a divider faded by the
 * style's opacity. The last row is found by position in the entry's list, capped at the large
 * size's limit, then matched by id.
 */
#include "suggestions/SuggestionRow.h"

#include <algorithm>
#include <utility>

#include "payloads/SizeLimit.h"
#include "platform/text/TextEquality.h"
#include "suggestions/SuggestionItemStyle.h"
#include "suggestions/SuggestionsWidgetEntryView.h"

namespace olvero {

bool suggestionRowHasDivider(const std::vector<WidgetSuggestionItem>& suggestions, const WidgetSuggestionItem& item) {
  // With no list there is no last row to match, so the divider stays.
  if (suggestions.empty()) return true;
  // If the large limit is 6, nine items make index 5 the last shown, and four items make it index
  // 3.
  const WidgetSuggestionItem& lastShown =
      suggestions[std::min(suggestions.size(), sizeLimit(WidgetFamily::systemLarge)) - 1];
  // Ids compare as the platform compares texts, so a composed and a decomposed "é" are one id.
  return !textsEqual(lastShown.id, item.id);
}

ViewList SuggestionsWidgetEntryView::suggestionRow(const WidgetSuggestionItem& item) const {
  // Computed once per row; the same style colours the dot, texts, badge and divider.
  const SuggestionItemStyle style = suggestionItemStyle(item, colorScheme);
  View row = HStack({.alignment = VerticalAlignment::center, .spacing = 8},
                    {
                        // Unlike the card's, the row's dot stands on its own: it shows with or without a
                        // memory text.
                        Circle().fill(style.dot).frame({.width = 12, .height = 12, .alignment = Alignment::center}),
                        VStack({.alignment = HorizontalAlignment::leading, .spacing = 2},
                               {
                                   when(item.memoryText.has_value(),
                                        [&] {
                                          return Text(*item.memoryText)
                                              .font(Font::system(13, Font::Weight::medium))
                                              .foregroundColor(style.mainText)
                                              .lineLimit(1);
                                        }),
                                   when(item.actionDisplayText.has_value(),
                                        [&] {
                                          // The description may wrap to a second line here, where
                                          // the card keeps it to one.
                                          return Text(*item.actionDisplayText)
                                              .font(Font::system(12))
                                              .foregroundColor(Color::secondary())
                                              .lineLimit(2);
                                        }),
                               }),
                        Spacer(),
                        when(item.actionLabel.has_value(),
                             [&] {
                               // Padded, filled and rounded so the label reads as a badge, using
                               // the same translucent fill as a card.
                               return Text(*item.actionLabel)
                                   .font(Font::system(12, Font::Weight::semibold))
                                   .foregroundColor(style.action)
                                   .padding(EdgeSet::horizontal, 8)
                                   .padding(EdgeSet::vertical, 4)
                                   .background(style.itemFill)
                                   .clipShape({.cornerRadius = 12, .style = RoundedCornerStyle::continuous});
                             }),
                    })
                 .padding(EdgeSet::vertical, 2);
  // Returned as a list so that the divider lands as a sibling directly under the row in
  // largeLayout's ForEach.
  return {
      std::move(row),
      when(suggestionRowHasDivider(entry.suggestions, item), [&] { return Divider().opacity(style.dividerOpacity); }),
  };
}

}  // namespace olvero
