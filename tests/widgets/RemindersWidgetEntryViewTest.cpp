/*
 * Tests `RemindersWidgetEntryView`: how many rows each family shows, the stack's spacing and
 * padding, and the overflow line counted from the total. It also covers the empty state against
 * the placeholder, the scheme-dependent text colours, and that `body(environment)` takes family
 * and scheme from the environment. `testing::layoutParts` splits a body into header, rows and
 * overflow line. It yields nothing when the body is not that list layout.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/views/ViewJson.h"
#include "platform/views/ViewOutline.h"
#include "reminders/RemindersWidgetEntryView.h"
#include "widgets/WidgetTesting.h"

namespace olvero {
namespace {

using testing::fillIn;

// Every body, list or empty state, ends with this link as its widget URL.
const URL kDeepLink = testing::url("olvero://widget/reminders");

// Ids run "1" to `count`, each titled "Reminder n" at 9:00 AM.
std::vector<WidgetReminderItem> reminders(std::size_t count) {
  std::vector<WidgetReminderItem> items;
  for (std::size_t i = 1; i <= count; ++i) {
    items.push_back({.id = std::to_string(i), .title = testing::numbered("Reminder ", i), .reminderTime = "9:00 AM"});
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
  std::optional<std::string> overflow;
};

TEST(RemindersWidgetEntryView, LayoutShowsTheFirstRowsAndCountsTheRestFromTotal) {
  // Small shows up to 2 rows with spacing 6, padding 4 and never an overflow line. Medium shows 3
  // rows with spacing 3 and padding 4. Large shows 6 rows with spacing 3 and padding 8. The
  // overflow count is the total minus the family's row limit, whatever the number of rows held.
  // For example, medium with 2 rows and a total of 10 gives 10 − 3 = "+7 more", and a count of
  // zero or below, as with a total of 0 or −3, gives no line. A placeholder without rows still
  // gets the list layout.
  const LayoutCase cases[] = {
      {"SmallFiveShowsTwoNeverOverflows", WidgetFamily::systemSmall, 5, 5, false, 6, 4, {"1", "2"}, std::nullopt},
      {"SmallPlaceholderWithoutRows", WidgetFamily::systemSmall, 0, 7, true, 6, 4, {}, std::nullopt},
      {"MediumTotalThree", WidgetFamily::systemMedium, 3, 3, false, 3, 4, {"1", "2", "3"}, std::nullopt},
      {"MediumTotalFour", WidgetFamily::systemMedium, 3, 4, false, 3, 4, {"1", "2", "3"}, "+1 more"},
      {"MediumTwoRowsTotalTen", WidgetFamily::systemMedium, 2, 10, false, 3, 4, {"1", "2"}, "+7 more"},
      {"MediumFiveRowsTotalZero", WidgetFamily::systemMedium, 5, 0, false, 3, 4, {"1", "2", "3"}, std::nullopt},
      {"MediumPlaceholderWithoutRows", WidgetFamily::systemMedium, 0, 7, true, 3, 4, {}, "+4 more"},
      {"LargeTotalSix", WidgetFamily::systemLarge, 6, 6, false, 3, 8, {"1", "2", "3", "4", "5", "6"}, std::nullopt},
      {"LargeTotalSeven", WidgetFamily::systemLarge, 6, 7, false, 3, 8, {"1", "2", "3", "4", "5", "6"}, "+1 more"},
      {"LargeTotalTwelve", WidgetFamily::systemLarge, 6, 12, false, 3, 8, {"1", "2", "3", "4", "5", "6"}, "+6 more"},
      {"LargeEightShowsSix", WidgetFamily::systemLarge, 8, 8, false, 3, 8, {"1", "2", "3", "4", "5", "6"}, "+2 more"},
      {"LargePlaceholderWithoutRows", WidgetFamily::systemLarge, 0, 7, true, 3, 8, {}, "+1 more"},
      {"LargeNegativeTotal", WidgetFamily::systemLarge, 2, -3, false, 3, 8, {"1", "2"}, std::nullopt},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    const RemindersWidgetEntryView view{
        .family = c.family,
        .colorScheme = ColorScheme::light,
        .entry = {.reminders = reminders(c.count), .total = c.total, .isPlaceholder = c.isPlaceholder}};
    const auto parts = testing::layoutParts(view.body());
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->alignment, HorizontalAlignment::leading);
    EXPECT_EQ(parts->spacing, c.spacing);
    // Padding comes before the widget URL. The comparison is between whole vectors, so order
    // counts.
    EXPECT_EQ(parts->modifiers,
              (std::vector<Modifier>{modifier::Padding{EdgeSet::all, c.padding}, modifier::WidgetURL{kDeepLink}}));
    EXPECT_EQ(parts->header, view.headerView());
    EXPECT_EQ(parts->ids, c.ids);
    // A large row is a row plus its divider, so each element is compared as a list of views. Other
    // families give one view per row.
    for (std::size_t i = 0; i < parts->elements.size(); ++i) {
      const WidgetReminderItem& item = view.entry.reminders[i];
      EXPECT_EQ(parts->elements[i], c.family == WidgetFamily::systemLarge ? view.reminderRowWithDivider(item).views()
                                                                          : std::vector{view.reminderRow(item)})
          << "element " << i;
    }
    EXPECT_EQ(parts->overflow ? testing::shownText(*parts->overflow) : std::nullopt, c.overflow);
  }
}

TEST(RemindersWidgetEntryView, OverflowLineIsSmallerInMediumAndSetOffInLarge) {
  const auto overflowOf = [](WidgetFamily family) {
    const RemindersWidgetEntryView view{.family = family, .entry = {.reminders = reminders(3), .total = 10}};
    return toOutline(testing::layoutParts(view.body()).value().overflow.value());
  };
  // Medium draws the line at size 11. Large draws it at size 12 and sets it off with 2 points of
  // top padding. The counts are 10 − 3 = 7 and 10 − 6 = 4.
  EXPECT_EQ(overflowOf(WidgetFamily::systemMedium), R"(Text("+\(7) more")
  .font(.system(size: 11))
  .foregroundColor(.secondary)
)");
  EXPECT_EQ(overflowOf(WidgetFamily::systemLarge), R"(Text("+\(4) more")
  .font(.system(size: 12))
  .foregroundColor(.secondary)
  .padding(.top, 2)
)");
}

// The overflow line is a single localized key whose only argument is the count, here 7 − 3 = 4. A
// translation table can therefore reorder the words around the number.
TEST(RemindersWidgetEntryView, OverflowLineIsOneKeyWithTheCountAsItsArgument) {
  const RemindersWidgetEntryView view{.family = WidgetFamily::systemMedium,
                                      .entry = {.reminders = reminders(3), .total = 7}};
  const View overflow = testing::layoutParts(view.body()).value().overflow.value();
  const auto& key = std::get<LocalizedStringKey>(std::get<node::Text>(overflow.node).content);
  EXPECT_EQ(key.key(), "+%lld more");
  EXPECT_EQ(key.arguments(), std::vector<std::int64_t>{4});
  EXPECT_EQ(toJson(overflow)["text"], "+4 more");
  EXPECT_EQ(toJson(overflow, {{{"+%lld more", "%lld autres"}}})["text"], "4 autres");
}

// With no reminders, a placeholder still shows the list layout. Otherwise the body is the empty
// state framed to fill the widget, plus the link.
TEST(RemindersWidgetEntryView, EmptyStateOnlyWithoutRemindersAndNotAPlaceholder) {
  for (const WidgetFamily family : kAllWidgetFamilies) {
    for (const bool isPlaceholder : {false, true}) {
      SCOPED_TRACE(std::string(toString(family)) + (isPlaceholder ? ", placeholder" : ""));
      const RemindersWidgetEntryView view{.family = family,
                                          .entry = {.reminders = {}, .total = 0, .isPlaceholder = isPlaceholder}};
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

// Only the main text colour follows the scheme: primary in light and white in dark. The icon and
// secondary colours stay fixed.
TEST(RemindersWidgetEntryView, EmptyStateAndHeaderChangeOnlyTheMainTextWithTheScheme) {
  constexpr std::string_view kEmptyState = R"(VStack(alignment: .center, spacing: 8)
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
  constexpr std::string_view kHeader = R"(HStack(alignment: .center)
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
  for (const auto& [scheme, main] : {std::pair{ColorScheme::light, "primary"}, std::pair{ColorScheme::dark, "white"}}) {
    SCOPED_TRACE(toString(scheme));
    const RemindersWidgetEntryView view{.family = WidgetFamily::systemMedium, .colorScheme = scheme};
    EXPECT_EQ(toOutline(view.emptyStateView()), fillIn(std::string(kEmptyState), {{"main", main}}));
    EXPECT_EQ(toOutline(view.headerView()), fillIn(std::string(kHeader), {{"main", main}}));
  }
}

// The family and colorScheme fields matter only to `body()` without arguments. `body(environment)`
// takes both from the environment.
TEST(RemindersWidgetEntryView, SizeAndSchemeComeFromTheEnvironment) {
  const RemindersEntry entry{.reminders = reminders(9), .total = 9};
  const EnvironmentValues darkLarge{.colorScheme = ColorScheme::dark, .widgetFamily = WidgetFamily::systemLarge};

  const RemindersWidgetEntryView made{
      .family = WidgetFamily::systemLarge, .colorScheme = ColorScheme::dark, .entry = entry};

  // What the content function makes holds the entry alone; the host's environment decides the
  // rest when it evaluates the body, whatever the fields held.
  const RemindersWidgetEntryView content{.entry = entry};
  EXPECT_EQ(content.body(darkLarge), made.body());
  const RemindersWidgetEntryView stale{
      .family = WidgetFamily::systemSmall, .colorScheme = ColorScheme::light, .entry = entry};
  EXPECT_EQ(stale.body(darkLarge), made.body());
  // The stale fields alone give another tree, which shows that the environment was used.
  EXPECT_NE(stale.body(darkLarge), stale.body());

  // The same tree in every environment, from a list longer than any size shows.
  for (const WidgetFamily family : kAllWidgetFamilies) {
    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
      const EnvironmentValues environment{.colorScheme = scheme, .widgetFamily = family};
      const RemindersWidgetEntryView fields{.family = family, .colorScheme = scheme, .entry = entry};
      EXPECT_EQ(content.body(environment), fields.body()) << toString(family) << ", " << toString(scheme);
    }
  }
}

}  // namespace
}  // namespace olvero
