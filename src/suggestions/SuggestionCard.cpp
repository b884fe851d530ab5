/*
 * Builds the compact card that the small and medium layouts show for each suggestion. It holds an
 * optional memory line with its coloured dot, then an optional description line with the action
 * label pushed to its trailing edge. Both sit on a rounded, translucent panel. The colours come
 * from suggestionItemStyle, worked out anew for each card from the item and the view's colour
 * scheme.
 */
#include "suggestions/SuggestionItemStyle.h"
#include "suggestions/SuggestionsWidgetEntryView.h"

namespace olvero {

View SuggestionsWidgetEntryView::suggestionCard(const WidgetSuggestionItem& item) const {
  // One style per card, so the dot, text and action colours all follow the same item.
  const SuggestionItemStyle style = suggestionItemStyle(item, colorScheme);
  // Leading alignment keeps both lines flush left. With neither optional present the stack is
  // empty but still gets its padding and fill.
  return VStack({.alignment = HorizontalAlignment::leading, .spacing = 2},
                {
                    // The dot marks the memory, so it goes with the memory text.
                    when(item.memoryText.has_value(),
                         [&] {
                           return HStack({.alignment = VerticalAlignment::center, .spacing = 4},
                                         {
                                             Circle().fill(style.dot).frame(
                                                 {.width = 8, .height = 8, .alignment = Alignment::center}),
                                             Text(*item.memoryText)
                                                 .font(Font::system(12, Font::Weight::medium))
                                                 .foregroundColor(style.mainText)
                                                 .lineLimit(1),
                                         });
                         }),
                    // The label rides at the end of the description's line: without a
                    // description there is no line to hold it.
                    when(item.actionDisplayText.has_value(),
                         [&] {
                           // No spacing is given, so the Spacer alone separates the description
                           // from the label.
                           return HStack({.alignment = VerticalAlignment::center},
                                         {
                                             Text(*item.actionDisplayText)
                                                 .font(Font::system(11))
                                                 .foregroundColor(Color::secondary())
                                                 .lineLimit(1),
                                             Spacer(),
                                             when(item.actionLabel.has_value(),
                                                  [&] {
                                                    // Semibold and in the item's action colour, it
                                                    // stands apart from the secondary-coloured
                                                    // description.
                                                    return Text(*item.actionLabel)
                                                        .font(Font::system(11, Font::Weight::semibold))
                                                        .foregroundColor(style.action);
                                                  }),
                                         });
                         }),
                })
      .padding(EdgeSet::vertical, 3)
      .padding(EdgeSet::horizontal, 6)
      .background(style.itemFill)
      .clipShape({.cornerRadius = 8, .style = RoundedCornerStyle::continuous});
}

}  // namespace olvero
