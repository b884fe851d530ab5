/*
 * Tests `SuggestionsWidgetEntryView`: rows or cards per family, spacing, padding and the overflow
 * line. It also checks that the header shows the total as a localized key of its own, and that the
 * empty state depends on the list being empty and not a placeholder. Accent and main colours
 * follow the scheme, and family and scheme come from the environment passed to `body`.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/views/ViewJson.h"
#include "platform/views/ViewOutline.h"
#include "suggestions/SuggestionsWidgetEntryView.h"
#include "widgets/WidgetTesting.h"

namespace olvero {
namespace {

using testing::fillIn;

const URL kDeepLink = testing::url("olvero://widget/suggestions");

// These items set no memory or action colour, so the views must cope with both colours unset.
std::vector<WidgetSuggestionItem> suggestions(std::size_t count) {
  std::vector<WidgetSuggestionItem> items;
  for (std::size_t i = 1; i <= count; ++i) {
    items.push_back({.id = std::to_string(i),
                     .memoryText = testing::numbered("Memory ", i),
                     .actionLabel = "Review",
                     .actionDisplayText = testing::numbered("Action ", i),
                     .status = "active"});
  }
  return items;
}

struct LayoutCase {
  std::string_view name;
  WidgetFamily family;
  std::size_t count;
  std::int64_t total;
  bool isPlaceholder;
  double spacing;
  double padding;
  std::vector<std::string> ids;
  // The last text shown in the header, which is the entry's total as given, even when negative.
  std::string headerCount;
  std::optional<std::string> overflow;
};

TEST(SuggestionsWidgetEntryView, LayoutShowsTheFirstItemsAndCountsFromTotal) {
  const std::vector<std::string> six = {"1", "2", "3", "4", "5", "6"};
  // Small shows 2 cards with spacing 6, padding 4 and no overflow line. Medium shows 3 cards with
  // spacing 4, padding 4 and no overflow line, even for a total of 99. Large shows up to 6 rows
  // with spacing 6 and padding 8, and overflows by the total minus 6. For example, 3 rows with a
  // total of 10 give "+4 more", and a total of 0 gives none. The header count shows the total
  // unchanged, including −1 and 0.
  const LayoutCase cases[] = {
      {"SmallFiveTotalFive", WidgetFamily::systemSmall, 5, 5, false, 6, 4, {"1", "2"}, "5", std::nullopt},
      {"SmallNeverOverflows", WidgetFamily::systemSmall, 2, 40, false, 6, 4, {"1", "2"}, "40", std::nullopt},
      {"MediumFiveNeverOverflows", WidgetFamily::systemMedium, 5, 99, false, 4, 4, {"1", "2", "3"}, "99", std::nullopt},
      {"MediumNegativeTotal", WidgetFamily::systemMedium, 2, -1, false, 4, 4, {"1", "2"}, "-1", std::nullopt},
      {"LargeTotalSix", WidgetFamily::systemLarge, 6, 6, false, 6, 8, six, "6", std::nullopt},
      {"LargeTotalSeven", WidgetFamily::systemLarge, 6, 7, false, 6, 8, six, "7", "+1 more"},
      {"LargeTotalTwelve", WidgetFamily::systemLarge, 6, 12, false, 6, 8, six, "12", "+6 more"},
      {"LargeThreeTotalTen", WidgetFamily::systemLarge, 3, 10, false, 6, 8, {"1", "2", "3"}, "10", "+4 more"},
      {"LargeNineTotalZero", WidgetFamily::systemLarge, 9, 0, false, 6, 8, six, "0", std::nullopt},
      {"SmallPlaceholderWithoutItems", WidgetFamily::systemSmall, 0, 5, true, 6, 4, {}, "5", std::nullopt},
      {"LargePlaceholderWithoutItems", WidgetFamily::systemLarge, 0, 8, true, 6, 8, {}, "8", "+2 more"},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    const SuggestionsWidgetEntryView view{
        .family = c.family,
        .colorScheme = ColorScheme::dark,
        .entry = {.suggestions = suggestions(c.count), .total = c.total, .isPlaceholder = c.isPlaceholder}};
    const auto parts = testing::layoutParts(view.body());
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->alignment, HorizontalAlignment::leading);
    EXPECT_EQ(parts->spacing, c.spacing);
    EXPECT_EQ(parts->modifiers,
              (std::vector<Modifier>{modifier::Padding{EdgeSet::all, c.padding}, modifier::WidgetURL{kDeepLink}}));
    EXPECT_EQ(parts->header, view.headerView());
    EXPECT_EQ(testing::shownTexts(*parts->header).back(), c.headerCount);
    EXPECT_EQ(parts->ids, c.ids);
    for (std::size_t i = 0; i < parts->elements.size(); ++i) {
      const WidgetSuggestionItem& item = view.entry.suggestions[i];
      // Large uses rows that expand to several views. Small and medium use a single card view per
      // item.
      EXPECT_EQ(parts->elements[i], c.family == WidgetFamily::systemLarge ? view.suggestionRow(item).views()
                                                                          : std::vector{view.suggestionCard(item)})
          << "element " << i;
    }
    EXPECT_EQ(parts->overflow ? testing::shownText(*parts->overflow) : std::nullopt, c.overflow);
  }
}

TEST(SuggestionsWidgetEntryView, OverflowLineIsSetOffBelowTheRows) {
  const SuggestionsWidgetEntryView view{.family = WidgetFamily::systemLarge,
                                        .entry = {.suggestions = suggestions(3), .total = 10}};
  const View overflow = testing::layoutParts(view.body()).value().overflow.value();
  // The large overflow line has the same form as in the reminders widget, and 10 − 6 = 4.
  EXPECT_EQ(toOutline(overflow), R"(Text("+\(4) more")
  .font(.system(size: 12))
  .foregroundColor(.secondary)
  .padding(.top, 2)
)");
  EXPECT_EQ(toJson(overflow, {{{"+%lld more", "%lld autres"}}})["text"], "4 autres");
}

TEST(SuggestionsWidgetEntryView, HeaderCountIsTheTotalAsAKeyOfItsOwn) {
  const SuggestionsWidgetEntryView view{.entry = {.suggestions = suggestions(1), .total = 12}};
  // The count is the header stack's last child.
  const View count = std::get<node::HStack>(view.headerView().node).children.back();
  const auto& key = std::get<LocalizedStringKey>(std::get<node::Text>(count.node).content);
  // The key is the bare number format, so a translation can add words around the total of 12.
  EXPECT_EQ(key.key(), "%lld");
  EXPECT_EQ(key.arguments(), std::vector<std::int64_t>{12});
  EXPECT_EQ(toJson(count, {{{"%lld", "%lld suggestions"}}})["text"], "12 suggestions");
}

// A total of 3 does not prevent the empty state. Only an empty list that is not a placeholder
// leads to it.
TEST(SuggestionsWidgetEntryView, EmptyStateOnlyWithoutSuggestionsAndNotAPlaceholder) {
  for (const WidgetFamily family : kAllWidgetFamilies) {
    for (const bool isPlaceholder : {false, true}) {
      SCOPED_TRACE(std::string(toString(family)) + (isPlaceholder ? ", placeholder" : ""));
      const SuggestionsWidgetEntryView view{.family = family,
                                            .entry = {.suggestions = {}, .total = 3, .isPlaceholder = isPlaceholder}};
      const View body = view.body();
      if (isPlaceholder) {
        EXPECT_TRUE(testing::layoutParts(body));
        continue;
      }
      EXPECT_EQ(body, view.emptyStateView()
                          .frame({.maxWidth = kInfinity, .maxHeight = kInfinity, .alignment = Alignment::center})
                          .widgetURL(kDeepLink));
    }
  }
}

TEST(SuggestionsWidgetEntryView, AccentAndMainTextFollowTheScheme) {
  constexpr std::string_view kHeader = R"outline(HStack(alignment: .center, spacing: 4)
  Image(systemName: "sparkle")
    .foregroundColor(Color(srgb: "#{accent}FF"))
    .font(.system(size: 13, weight: .semibold))
  Text("Actions for you")
    .font(.system(size: 14, weight: .semibold))
    .foregroundColor(Color(srgb: "#{accent}FF"))
  Spacer()
  Text("\(3)")
    .font(.system(size: 12, weight: .medium))
    .foregroundColor(Color(srgb: "#{accent}FF").opacity(0.7))
)outline";
  constexpr std::string_view kEmptyState = R"(VStack(alignment: .center, spacing: 8)
  Image(systemName: "sparkles")
    .font(.system(size: 28))
    .foregroundColor(Color(srgb: "#{accent}FF"))
  Text("No suggestions")
    .font(.system(size: 14, weight: .medium))
    .foregroundColor(.{main})
  Text("Check back later")
    .font(.system(size: 12))
    .foregroundColor(.secondary)
)";
  struct SchemeCase {
    ColorScheme scheme;
    std::string_view accent, main;
  };
  // Light and dark each have their own accent hex value, which is filled into both outlines. The
  // main text is primary in light and white in dark, and the header count uses the accent at 0.7
  // opacity.
  for (const SchemeCase& c :
       {SchemeCase{ColorScheme::light, "CA8FA5", "primary"}, SchemeCase{ColorScheme::dark, "E0A8BF", "white"}}) {
    SCOPED_TRACE(toString(c.scheme));
    const SuggestionsWidgetEntryView view{.family = WidgetFamily::systemMedium,
                                          .colorScheme = c.scheme,
                                          .entry = {.suggestions = suggestions(2), .total = 3}};
    EXPECT_EQ(toOutline(view.headerView()), fillIn(std::string(kHeader), {{"accent", c.accent}}));
    EXPECT_EQ(toOutline(view.emptyStateView()),
              fillIn(std::string(kEmptyState), {{"accent", c.accent}, {"main", c.main}}));
  }
}

TEST(SuggestionsWidgetEntryView, SizeAndSchemeComeFromTheEnvironment) {
  const SuggestionsEntry entry{.suggestions = suggestions(9), .total = 9};
  const EnvironmentValues darkLarge{.colorScheme = ColorScheme::dark, .widgetFamily = WidgetFamily::systemLarge};

  const SuggestionsWidgetEntryView made{
      .family = WidgetFamily::systemLarge, .colorScheme = ColorScheme::dark, .entry = entry};

  const SuggestionsWidgetEntryView content{.entry = entry};
  EXPECT_EQ(content.body(darkLarge), made.body());
  // The colorScheme field is left at its default here. The environment must still override both it
  // and the small family.
  const SuggestionsWidgetEntryView stale{.family = WidgetFamily::systemSmall, .entry = entry};
  EXPECT_EQ(stale.body(darkLarge), made.body());
  EXPECT_NE(stale.body(darkLarge), stale.body());

  // The same tree in every environment, from a list longer than any size shows.
  for (const WidgetFamily family : kAllWidgetFamilies) {
    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
      const EnvironmentValues environment{.colorScheme = scheme, .widgetFamily = family};
      const SuggestionsWidgetEntryView fields{.family = family, .colorScheme = scheme, .entry = entry};
      EXPECT_EQ(content.body(environment), fields.body()) << toString(family) << ", " << toString(scheme);
    }
  }
}

}  // namespace
}  // namespace olvero
