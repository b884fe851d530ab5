// Both widgets' entry views, through one typed test: what is the same in both (the shape of a
// layout, the overflow line, when the empty state shows, where size and scheme come from) is
// written once, and each widget's traits below hold what differs as tables.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/views/ViewJson.h"
#include "platform/views/ViewOutline.h"
#include "reminders/RemindersWidgetEntryView.h"
#include "suggestions/SuggestionsWidgetEntryView.h"
#include "support/WidgetTesting.h"

namespace olvero {
namespace {

using testing::fillIn;

// One row of a layout table: the family, how many items the entry holds, its total and placeholder
// flag, then what the body must show for them: the stack's spacing and padding, the ids the
// ForEach lists, and the overflow line's text, or nothing where no line shows.
struct LayoutCase {
  std::string_view name;
  WidgetFamily family;
  std::size_t count;  // items in the entry
  // Taken as given, even when zero or negative; a total no larger than what the size shows gives
  // no overflow line (LargeNegativeTotal, MediumFiveRowsTotalZero).
  std::int64_t total;
  // A placeholder without items still gets the layout, and its overflow counts from the total
  // alone: medium with total 7 shows "+4 more", 7 less the 3 medium shows at most.
  bool isPlaceholder;
  double spacing;
  double padding;
  // The first items up to the size's limit, in order: 2 in small, 3 in medium, 6 in large, fewer
  // when the entry holds fewer.
  std::vector<std::string> ids;
  std::optional<std::string> headerCount;  // the header's last text, where it counts
  // Nothing where the body has no overflow line at all.
  std::optional<std::string> overflow;
};

struct OverflowCase {
  WidgetFamily family;
  std::size_t count;
  std::int64_t total;
  std::int64_t rest;  // what the line counts: the total less what the size shows at most
  // The line's expected outline, with "\(n)" marking the count as an interpolated argument.
  std::string_view outline;
};

// The outlines' holes filled in per colour scheme.
struct SchemeCase {
  ColorScheme scheme;
  // Pairs of a hole's name and its text; fillIn puts the text in place of "{name}", so
  // ".foregroundColor(.{main})" becomes ".foregroundColor(.primary)" in the light scheme.
  std::vector<std::pair<std::string_view, std::string_view>> values;
};

// What the typed tests need from one widget: its entry view and item types, builders for items and
// entries, the expected contents of a ForEach element, and the tables of cases.
struct Reminders {
  using EntryView = RemindersWidgetEntryView;
  using Entry = RemindersEntry;
  using Item = WidgetReminderItem;
  // Each body carries it as its widgetURL, both the layout and the empty state.
  static constexpr std::string_view kDeepLink = "olvero://widget/reminders";

  // Ids run "1" to count, so a case's expected ids are just the first numbers; a count of 0 gives
  // no items.
  static std::vector<Item> items(std::size_t count) {
    std::vector<Item> items;
    for (long long i = 1; i <= static_cast<long long>(count); ++i) {
      items.push_back({.id = std::to_string(i), .title = testing::numbered("Reminder ", i), .reminderTime = "9:00 AM"});
    }
    return items;
  }
  static Entry entry(std::vector<Item> items, std::int64_t total, bool isPlaceholder = false) {
    return {.reminders = std::move(items), .total = total, .isPlaceholder = isPlaceholder};
  }
  // Lets the generic tests reach the items whatever the entry's field is called.
  static const std::vector<Item>& itemsOf(const Entry& entry) { return entry.reminders; }
  // What one element of the layout's ForEach holds.
  static std::vector<View> element(const EntryView& view, const Item& item) {
    // In the large size one element is a row followed by its divider, so it holds several views;
    // the other sizes hold the row alone.
    return view.family == WidgetFamily::systemLarge ? view.reminderRowWithDivider(item).views()
                                                    : std::vector{view.reminderRow(item)};
  }

  // The reminders header shows no count, so no case sets headerCount; small uses spacing 6 and
  // padding 4, medium spacing 3 and padding 4, large spacing 3 and padding 8.
  static std::vector<LayoutCase> layoutCases() {
    // The six ids the large size shows at most, shared by every large case with six items or more.
    const std::vector<std::string> six = {"1", "2", "3", "4", "5", "6"};
    return {
        {"SmallFiveShowsTwoNeverOverflows", WidgetFamily::systemSmall, 5, 5, false, 6, 4, {"1", "2"}, {}, {}},
        {"SmallPlaceholderWithoutRows", WidgetFamily::systemSmall, 0, 7, true, 6, 4, {}, {}, {}},
        {"MediumTotalThree", WidgetFamily::systemMedium, 3, 3, false, 3, 4, {"1", "2", "3"}, {}, {}},
        {"MediumTotalFour", WidgetFamily::systemMedium, 3, 4, false, 3, 4, {"1", "2", "3"}, {}, "+1 more"},
        {"MediumTwoRowsTotalTen", WidgetFamily::systemMedium, 2, 10, false, 3, 4, {"1", "2"}, {}, "+7 more"},
        {"MediumFiveRowsTotalZero", WidgetFamily::systemMedium, 5, 0, false, 3, 4, {"1", "2", "3"}, {}, {}},
        {"MediumPlaceholderWithoutRows", WidgetFamily::systemMedium, 0, 7, true, 3, 4, {}, {}, "+4 more"},
        {"LargeTotalSix", WidgetFamily::systemLarge, 6, 6, false, 3, 8, six, {}, {}},
        {"LargeTotalSeven", WidgetFamily::systemLarge, 6, 7, false, 3, 8, six, {}, "+1 more"},
        {"LargeTotalTwelve", WidgetFamily::systemLarge, 6, 12, false, 3, 8, six, {}, "+6 more"},
        {"LargeEightShowsSix", WidgetFamily::systemLarge, 8, 8, false, 3, 8, six, {}, "+2 more"},
        {"LargePlaceholderWithoutRows", WidgetFamily::systemLarge, 0, 7, true, 3, 8, {}, {}, "+1 more"},
        {"LargeNegativeTotal", WidgetFamily::systemLarge, 2, -3, false, 3, 8, {"1", "2"}, {}, {}},
    };
  }

  // The overflow line is smaller in the medium size and set off from the rows in the large one.
  static std::vector<OverflowCase> overflowCases() {
    // 3 items of total 10 leave 7 over in medium (10 less 3) but 4 in large (10 less 6): the count
    // comes from the total and the size, not from the items held.
    return {
        {WidgetFamily::systemMedium, 3, 10, 7, R"(Text("+\(7) more")
  .font(.system(size: 11))
  .foregroundColor(.secondary)
)"},
        {WidgetFamily::systemLarge, 3, 10, 4, R"(Text("+\(4) more")
  .font(.system(size: 12))
  .foregroundColor(.secondary)
  .padding(.top, 2)
)"},
    };
  }

  // Only the main text changes with the scheme.
  static constexpr std::string_view kHeader = R"(HStack(alignment: .center)
  Image(systemName: "bell.fill")
    .font(.system(size: 12, weight: .semibold))
    .foregroundColor(.orange)
  Text("Reminders")
    .font(.system(size: 14, weight: .semibold))
    .foregroundColor(.{main})
  Spacer()
  Text("Today")
    .font(.system(size: 12, weight: .medium))
    .foregroundColor(.secondary)
)";
  // The same outline in every size; only {main} is filled per scheme.
  static constexpr std::string_view kEmptyState = R"(VStack(alignment: .center, spacing: 8)
  Image(systemName: "checkmark.circle")
    .font(.system(size: 28))
    .foregroundColor(.green)
  Text("All clear!")
    .font(.system(size: 14, weight: .medium))
    .foregroundColor(.{main})
  Text("No reminders for today")
    .font(.system(size: 12))
    .foregroundColor(.secondary)
)";
  // The main text is primary in light and white in dark.
  static std::vector<SchemeCase> schemeCases() {
    return {{ColorScheme::light, {{"main", "primary"}}}, {ColorScheme::dark, {{"main", "white"}}}};
  }
};

// The same traits for suggestions, whose header counts the total and whose medium size never
// overflows.
struct Suggestions {
  using EntryView = SuggestionsWidgetEntryView;
  using Entry = SuggestionsEntry;
  using Item = WidgetSuggestionItem;
  static constexpr std::string_view kDeepLink = "olvero://widget/suggestions";

  static std::vector<Item> items(std::size_t count) {
    std::vector<Item> items;
    for (long long i = 1; i <= static_cast<long long>(count); ++i) {
      items.push_back({.id = std::to_string(i),
                       .memoryText = testing::numbered("Memory ", i),
                       .actionLabel = "Review",
                       .actionDisplayText = testing::numbered("Action ", i),
                       .status = "active"});
    }
    return items;
  }
  static Entry entry(std::vector<Item> items, std::int64_t total, bool isPlaceholder = false) {
    return {.suggestions = std::move(items), .total = total, .isPlaceholder = isPlaceholder};
  }
  static const std::vector<Item>& itemsOf(const Entry& entry) { return entry.suggestions; }
  // Large shows a row as several views; small and medium show one card per item.
  static std::vector<View> element(const EntryView& view, const Item& item) {
    return view.family == WidgetFamily::systemLarge ? view.suggestionRow(item).views()
                                                    : std::vector{view.suggestionCard(item)};
  }

  // The header's count is the total as it stands, even -1 or 0; medium spaces items by 4 where
  // reminders use 3.
  static std::vector<LayoutCase> layoutCases() {
    const std::vector<std::string> six = {"1", "2", "3", "4", "5", "6"};
    return {
        {"SmallFiveTotalFive", WidgetFamily::systemSmall, 5, 5, false, 6, 4, {"1", "2"}, "5", {}},
        {"SmallNeverOverflows", WidgetFamily::systemSmall, 2, 40, false, 6, 4, {"1", "2"}, "40", {}},
        {"MediumFiveNeverOverflows", WidgetFamily::systemMedium, 5, 99, false, 4, 4, {"1", "2", "3"}, "99", {}},
        {"MediumNegativeTotal", WidgetFamily::systemMedium, 2, -1, false, 4, 4, {"1", "2"}, "-1", {}},
        {"LargeTotalSix", WidgetFamily::systemLarge, 6, 6, false, 6, 8, six, "6", {}},
        {"LargeTotalSeven", WidgetFamily::systemLarge, 6, 7, false, 6, 8, six, "7", "+1 more"},
        {"LargeTotalTwelve", WidgetFamily::systemLarge, 6, 12, false, 6, 8, six, "12", "+6 more"},
        {"LargeThreeTotalTen", WidgetFamily::systemLarge, 3, 10, false, 6, 8, {"1", "2", "3"}, "10", "+4 more"},
        {"LargeNineTotalZero", WidgetFamily::systemLarge, 9, 0, false, 6, 8, six, "0", {}},
        {"SmallPlaceholderWithoutItems", WidgetFamily::systemSmall, 0, 5, true, 6, 4, {}, "5", {}},
        {"LargePlaceholderWithoutItems", WidgetFamily::systemLarge, 0, 8, true, 6, 8, {}, "8", "+2 more"},
    };
  }

  // Only the large size has an overflow line, set off below the rows.
  static std::vector<OverflowCase> overflowCases() {
    // A single case, as no other size has a line to check.
    return {{WidgetFamily::systemLarge, 3, 10, 4, R"(Text("+\(4) more")
  .font(.system(size: 12))
  .foregroundColor(.secondary)
  .padding(.top, 2)
)"}};
  }

  // The accent and the main text follow the scheme.
  static constexpr std::string_view kHeader = R"outline(HStack(alignment: .center, spacing: 4)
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
  // The icon takes the accent colour, so both holes appear here.
  static constexpr std::string_view kEmptyState = R"(VStack(alignment: .center, spacing: 8)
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
  // The accent is a hex placed between "#" and "FF" in the outline, with a different value per
  // scheme.
  static std::vector<SchemeCase> schemeCases() {
    return {{ColorScheme::light, {{"accent", "CA8FA5"}, {"main", "primary"}}},
            {ColorScheme::dark, {{"accent", "E0A8BF"}, {"main", "white"}}}};
  }
};

// Typed fixture: each test below runs once with Reminders and once with Suggestions as TypeParam.
template <class Widget>
class WidgetEntryView : public ::testing::Test {
 protected:
  using EntryView = typename Widget::EntryView;

  // The view as the widget's configuration evaluates it: the entry alone, with the size and
  // scheme filled in from the host's environment.
  static EntryView evaluated(typename Widget::Entry entry, WidgetFamily family, ColorScheme scheme) {
    // The view as the configuration builds it, with family and scheme set from the environment
    // rather than left at their defaults.
    return {.family = family, .colorScheme = scheme, .entry = std::move(entry)};
  }

  // Wraps a view the way body wraps its empty state, to build the expected tree.
  static View tappable(View view) { return std::move(view).widgetURL(testing::url(Widget::kDeepLink)); }
};

using Widgets = ::testing::Types<Reminders, Suggestions>;
TYPED_TEST_SUITE(WidgetEntryView, Widgets);

// Runs every layout case in both schemes, as the layout must not depend on the scheme.
TYPED_TEST(WidgetEntryView, LayoutShowsTheFirstItemsAndCountsTheRestFromTotal) {
  for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
    for (const LayoutCase& c : TypeParam::layoutCases()) {
      SCOPED_TRACE(std::string(c.name) + ", " + std::string(toString(scheme)));
      const auto view =
          this->evaluated(TypeParam::entry(TypeParam::items(c.count), c.total, c.isPlaceholder), c.family, scheme);
      // ASSERT_TRUE ends the whole test, not just this case, when the body is not a header,
      // ForEach and optional overflow line.
      const auto parts = testing::layoutParts(view.body());
      ASSERT_TRUE(parts);
      EXPECT_EQ(parts->alignment, HorizontalAlignment::leading);
      EXPECT_EQ(parts->spacing, c.spacing);
      // Exact and ordered: padding on all edges first, then the deep link.
      EXPECT_EQ(parts->modifiers, (std::vector<Modifier>{modifier::Padding{EdgeSet::all, c.padding},
                                                         modifier::WidgetURL{testing::url(TypeParam::kDeepLink)}}));
      EXPECT_EQ(parts->header, view.headerView());
      // Checked only where a case sets it, which only suggestions do.
      if (c.headerCount) {
        EXPECT_EQ(testing::shownTexts(*parts->header).back(), *c.headerCount);
      }
      EXPECT_EQ(parts->ids, c.ids);
      // Element i must be built from the entry's item i, so the shown items are the first ones, in
      // order.
      for (std::size_t i = 0; i < parts->elements.size(); ++i) {
        EXPECT_EQ(parts->elements[i], TypeParam::element(view, TypeParam::itemsOf(view.entry)[i])) << "element " << i;
      }
      // Both sides are nothing when no line shows, so a missing line and an expected one still
      // differ.
      EXPECT_EQ(parts->overflow ? testing::shownText(*parts->overflow) : std::nullopt, c.overflow);
    }
  }
}

// One key with the count as its argument, so that a translation can place the number.
TYPED_TEST(WidgetEntryView, OverflowLineIsOneKeyWithTheCountAsItsArgument) {
  for (const OverflowCase& c : TypeParam::overflowCases()) {
    SCOPED_TRACE(toString(c.family));
    const auto view =
        this->evaluated(TypeParam::entry(TypeParam::items(c.count), c.total), c.family, ColorScheme::light);
    // value() throws, failing the case, when the body is not a layout or has no overflow line.
    const View overflow = testing::layoutParts(view.body()).value().overflow.value();
    EXPECT_EQ(toOutline(overflow), c.outline);
    // The line's text must be a localized key, not a literal string, or std::get throws.
    const auto& key = std::get<LocalizedStringKey>(std::get<node::Text>(overflow.node).content);
    EXPECT_EQ(key.key(), "+%lld more");
    // The single argument is the rest as a 64-bit integer, matching the key's %lld.
    EXPECT_EQ(key.arguments(), std::vector{LocalizedStringKey::Argument(c.rest)});
    // Without a translation the key renders with its argument filled in, e.g. rest 7 gives "+7
    // more".
    EXPECT_EQ(toJson(overflow)["text"], testing::numbered("+", c.rest) + " more");
    // With a table mapping the key to "%lld autres", the translation decides where the number
    // goes: rest 4 gives "4 autres".
    EXPECT_EQ(toJson(overflow, {{{"+%lld more", "%lld autres"}}})["text"], std::to_string(c.rest) + " autres");
  }
}

// Every family, totals 0 and 3, placeholder or not, always with no items.
TYPED_TEST(WidgetEntryView, EmptyStateOnlyWithoutItemsAndNotAPlaceholder) {
  for (const WidgetFamily family : kAllWidgetFamilies) {
    for (const std::int64_t total : {0, 3}) {
      for (const bool isPlaceholder : {false, true}) {
        SCOPED_TRACE(std::string(toString(family)) + ", total " + std::to_string(total) +
                     (isPlaceholder ? ", placeholder" : ""));
        const auto view = this->evaluated(TypeParam::entry({}, total, isPlaceholder), family, ColorScheme::light);
        const View body = view.body();
        // A placeholder without items keeps the layout, whatever its total.
        if (isPlaceholder) {
          EXPECT_TRUE(testing::layoutParts(body));
          continue;
        }
        // Otherwise the body is the empty state alone, stretched to fill and centred, then made
        // tappable; a total of 3 without items does not prevent it.
        EXPECT_EQ(body, this->tappable(view.emptyStateView().frame(
                            {.maxWidth = kInfinity, .maxHeight = kInfinity, .alignment = Alignment::center})));
      }
    }
  }
}

TYPED_TEST(WidgetEntryView, HeaderAndEmptyStateFollowTheScheme) {
  for (const SchemeCase& c : TypeParam::schemeCases()) {
    SCOPED_TRACE(toString(c.scheme));
    // The total 3 is what the suggestions header's "\(3)" in kHeader shows.
    const auto view = this->evaluated(TypeParam::entry(TypeParam::items(2), 3), WidgetFamily::systemMedium, c.scheme);
    EXPECT_EQ(toOutline(view.headerView()), fillIn(std::string(TypeParam::kHeader), c.values));
    EXPECT_EQ(toOutline(view.emptyStateView()), fillIn(std::string(TypeParam::kEmptyState), c.values));
  }
}

TYPED_TEST(WidgetEntryView, SizeAndSchemeComeFromTheEnvironment) {
  // Nine items, more than the six the largest size shows.
  const auto entry = TypeParam::entry(TypeParam::items(9), 9);
  const EnvironmentValues darkLarge{.colorScheme = ColorScheme::dark, .widgetFamily = WidgetFamily::systemLarge};
  const View darkLargeTree = this->evaluated(entry, WidgetFamily::systemLarge, ColorScheme::dark).body();

  // What the content function makes holds the entry alone; the host's environment decides the
  // rest when it evaluates the body, whatever the fields held.
  const typename TypeParam::EntryView content{.entry = entry};
  // A view holding only the entry must give the same tree as one built for dark large once the
  // environment is passed.
  EXPECT_EQ(content.body(darkLarge), darkLargeTree);
  const typename TypeParam::EntryView stale{
      .family = WidgetFamily::systemSmall, .colorScheme = ColorScheme::light, .entry = entry};
  // Fields that disagree with the environment are ignored when an environment is given.
  EXPECT_EQ(stale.body(darkLarge), darkLargeTree);
  // Without an environment the fields are used, here small and light, so the tree differs from
  // dark large.
  EXPECT_NE(stale.body(darkLarge), stale.body());

  // The same tree in every environment, from a list longer than any size shows.
  for (const WidgetFamily family : kAllWidgetFamilies) {
    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
      // Each pair of size and scheme must match a view built with those values directly.
      EXPECT_EQ(content.body({.colorScheme = scheme, .widgetFamily = family}),
                this->evaluated(entry, family, scheme).body())
          << toString(family) << ", " << toString(scheme);
    }
  }
}

// The suggestions header counts them all, with a key of its own so that a translation can say
// what is counted.
TEST(SuggestionsWidgetEntryView, HeaderCountIsTheTotalAsAKeyOfItsOwn) {
  // One item but a total of 12: the count must come from the total, not the items.
  const SuggestionsWidgetEntryView view{.entry = Suggestions::entry(Suggestions::items(1), 12)};
  // The count is the header's last child.
  const View count = std::get<node::HStack>(view.headerView().node).children.back();
  const auto& key = std::get<LocalizedStringKey>(std::get<node::Text>(count.node).content);
  // A bare "%lld" key of its own, apart from the overflow line's key.
  EXPECT_EQ(key.key(), "%lld");
  EXPECT_EQ(key.arguments(), std::vector{LocalizedStringKey::Argument(std::int64_t{12})});
  // A translation can name what is counted: "12 suggestions".
  EXPECT_EQ(toJson(count, {{{"%lld", "%lld suggestions"}}})["text"], "12 suggestions");
}

}  // namespace
}  // namespace olvero
