#include "suggestions/SuggestionsWidgetEntryView.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "payloads/SizeLimit.h"
#include "platform/url/URL.h"
#include "styling/HexColor.h"
#include "styling/MainTextColor.h"
#include "styling/OverflowKey.h"

namespace olvero {
namespace {

constexpr std::string_view kDeepLink = "olvero://widget/suggestions";

constexpr std::size_t kReadLimit = sizeLimit(WidgetFamily::systemLarge);
constexpr std::int64_t kLargeRowLimit = static_cast<std::int64_t>(sizeLimit(WidgetFamily::systemLarge));

// The header count is drawn in the accent colour, faded so that the title leads.
constexpr double kCountOpacity = 0.7;

URL deepLink() { return URL::fromString(kDeepLink).value(); }

// The companion application's rose, lightened on dark so that it keeps its contrast.
Color accentColor(ColorScheme colorScheme) {
  return colorFromHex(colorScheme == ColorScheme::dark ? "E0A8BF" : "CA8FA5");
}

// The first suggestions of the entry, as many as a widget of `family` shows. A placeholder
// entry is not cut to the size, so the views cut it again.
std::span<const WidgetSuggestionItem> shownSuggestions(const SuggestionsEntry& entry, WidgetFamily family) {
  return {entry.suggestions.data(), std::min(entry.suggestions.size(), sizeLimit(family))};
}

// The total alone, localizable as "%lld" with the total as its argument.
LocalizedStringKey countKey(std::int64_t total) {
  LocalizedStringKey::StringInterpolation interpolation(0, 1);
  interpolation.appendLiteral("");
  interpolation.appendInterpolation(total, "%lld");
  interpolation.appendLiteral("");
  return LocalizedStringKey(std::move(interpolation));
}

}  // namespace

View SuggestionsWidgetEntryView::body(const EnvironmentValues& environment) const {
  // Nothing reads past the first six suggestions: no size shows more, and the divider rule
  // looks no further. Evaluating a copy with just those keeps a body's cost flat, however long
  // a list the entry brings.
  const auto read = static_cast<std::ptrdiff_t>(std::min(entry.suggestions.size(), kReadLimit));
  const SuggestionsWidgetEntryView evaluated{
      .family = environment.widgetFamily,
      .colorScheme = environment.colorScheme,
      .entry = {.date = entry.date,
                .suggestions = {entry.suggestions.begin(), entry.suggestions.begin() + read},
                .total = entry.total,
                .isPlaceholder = entry.isPlaceholder}};
  return evaluated.body();
}

View SuggestionsWidgetEntryView::body() const {
  // A placeholder stands for a widget with suggestions, so it never shows the empty state.
  if (entry.suggestions.empty() && !entry.isPlaceholder) {
    return emptyStateView()
        .frame({.maxWidth = kInfinity, .maxHeight = kInfinity, .alignment = Alignment::center})
        .widgetURL(deepLink());
  }
  View layout = family == WidgetFamily::systemSmall   ? smallLayout()
                : family == WidgetFamily::systemLarge ? largeLayout()
                                                      : mediumLayout();
  return std::move(layout).widgetURL(deepLink());
}

// The count is the payload's total, never the number of items shown.
View SuggestionsWidgetEntryView::headerView() const {
  const Color accent = accentColor(colorScheme);
  return HStack({.alignment = VerticalAlignment::center, .spacing = 4},
                {
                    Image("sparkle").foregroundColor(accent).font(Font::system(13, Font::Weight::semibold)),
                    Text(LocalizedStringKey("Actions for you"))
                        .font(Font::system(14, Font::Weight::semibold))
                        .foregroundColor(accent),
                    Spacer(),
                    Text(countKey(entry.total))
                        .font(Font::system(12, Font::Weight::medium))
                        .foregroundColor(accent.opacity(kCountOpacity)),
                });
}

View SuggestionsWidgetEntryView::emptyStateView() const {
  return VStack(
      {.alignment = HorizontalAlignment::center, .spacing = 8},
      {
          Image("sparkles").font(Font::system(28)).foregroundColor(accentColor(colorScheme)),
          Text(LocalizedStringKey("No suggestions"))
              .font(Font::system(14, Font::Weight::medium))
              .foregroundColor(mainTextColor(colorScheme)),
          Text(LocalizedStringKey("Check back later")).font(Font::system(12)).foregroundColor(Color::secondary()),
      });
}

// The small and medium widgets show cards and no overflow line: the header's count already
// says how many there are. The small stack spaces its two cards more widely.
View SuggestionsWidgetEntryView::smallLayout() const {
  return VStack({.alignment = HorizontalAlignment::leading, .spacing = 6},
                {
                    headerView(),
                    ForEach(shownSuggestions(entry, WidgetFamily::systemSmall), &WidgetSuggestionItem::id,
                            [this](const WidgetSuggestionItem& item) { return suggestionCard(item); }),
                    Spacer(0),
                })
      .padding(EdgeSet::all, 4);
}

View SuggestionsWidgetEntryView::mediumLayout() const {
  return VStack({.alignment = HorizontalAlignment::leading, .spacing = 4},
                {
                    headerView(),
                    ForEach(shownSuggestions(entry, WidgetFamily::systemMedium), &WidgetSuggestionItem::id,
                            [this](const WidgetSuggestionItem& item) { return suggestionCard(item); }),
                    Spacer(0),
                })
      .padding(EdgeSet::all, 4);
}

// The overflow line counts from `total`, the payload's own figure, not from the list.
View SuggestionsWidgetEntryView::largeLayout() const {
  const std::optional<LocalizedStringKey> overflow = overflowKey(entry.total, kLargeRowLimit);
  return VStack({.alignment = HorizontalAlignment::leading, .spacing = 6},
                {
                    headerView(),
                    ForEach(shownSuggestions(entry, WidgetFamily::systemLarge), &WidgetSuggestionItem::id,
                            [this](const WidgetSuggestionItem& item) { return suggestionRow(item); }),
                    when(overflow.has_value(),
                         [&] {
                           // Set off from the last row by a little more than the rows' spacing.
                           return Text(*overflow)
                               .font(Font::system(12))
                               .foregroundColor(Color::secondary())
                               .padding(EdgeSet::top, 2);
                         }),
                    Spacer(0),
                })
      .padding(EdgeSet::all, 8);
}

}  // namespace olvero
