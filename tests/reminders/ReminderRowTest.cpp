/*
 * Checks the reminders widget's row view by comparing text outlines. viewOf wraps the items in an
 * entry, and toOutline renders the row. One test fills the kRowOutline template with each family's
 * sizes and each scheme and completion state's colours. The other tests check that memory fields
 * leave the row unchanged, when the time line appears, and which large-layout rows carry a
 * divider. Support helpers do the placeholder substitution, the tree inspection and the
 * golden-file comparison.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/views/ViewOutline.h"
#include "reminders/ReminderRow.h"
#include "reminders/RemindersWidgetEntryView.h"
#include "support/GoldenOutline.h"
#include "support/WidgetTesting.h"

namespace olvero {
namespace {

using testing::fillIn;

// Title and memory fields are fixed, so only the id, completion and time vary between rows. The
// default time "9:00 AM" is the literal written into kRowOutline.
WidgetReminderItem reminder(std::string id, bool isCompleted = false,
                            std::optional<std::string> reminderTime = "9:00 AM") {
  return {.id = std::move(id),
          .title = "Water the plants",
          .memoryText = "Home",
          .memoryColor = "4AD97A",
          .reminderTime = std::move(reminderTime),
          .isCompleted = isCompleted};
}

RemindersWidgetEntryView viewOf(WidgetFamily family, ColorScheme scheme, std::vector<WidgetReminderItem> reminders) {
  // The total is read before the vector is moved into the entry. Read afterwards, it would come
  // from a moved-from vector.
  const auto total = static_cast<std::int64_t>(reminders.size());
  return {.family = family, .colorScheme = scheme, .entry = {.reminders = std::move(reminders), .total = total}};
}

// Each {name} placeholder is replaced by fillIn from one MetricsCase and one ColourCase.
// Indentation and line breaks must match toOutline's output exactly, because whole strings are
// compared.
constexpr std::string_view kRowOutline = R"(HStack(alignment: .center, spacing: 6)
  Circle().fill(.{dotFill})
    .frame(width: {dot}, height: {dot}, alignment: .center)
  VStack(alignment: .leading, spacing: 1)
    Text(verbatim: "Water the plants")
      .font(.system(size: {title}, weight: .medium))
      .lineLimit({lines})
      .foregroundColor(.{titleColor})
    HStack(alignment: .center, spacing: 2)
      Image(systemName: "clock")
        .font(.system(size: {clock}))
      Text(verbatim: "9:00 AM")
        .font(.system(size: {time}))
      .foregroundColor(.secondary)
  Spacer()
  .padding(.vertical, {padding})
)";

// Size values are kept as strings so they can be written straight into the outline.
struct MetricsCase {
  WidgetFamily family;
  std::string_view dot, title, lines, clock, time, padding;
};

// Small and medium share every metric. Only large differs, for example dot 6 instead of 5 and two
// title lines instead of one.
constexpr MetricsCase kMetricsCases[] = {
    {WidgetFamily::systemSmall, "5", "13", "1", "9", "10", "2"},
    {WidgetFamily::systemMedium, "5", "13", "1", "9", "10", "2"},
    {WidgetFamily::systemLarge, "6", "14", "2", "10", "11", "3"},
};

struct ColourCase {
  ColorScheme scheme;
  bool isCompleted;
  std::string_view dotFill, titleColor;
};

// Completed rows get a green dot and a secondary title in both schemes. Open rows get a gray dot,
// with a primary title in light and a white one in dark.
constexpr ColourCase kColourCases[] = {
    {ColorScheme::light, false, "gray", "primary"},
    {ColorScheme::dark, false, "gray", "white"},
    {ColorScheme::light, true, "green", "secondary"},
    {ColorScheme::dark, true, "green", "secondary"},
};

TEST(ReminderRow, SizesFollowTheFamilyAndColoursTheSchemeAndCompletion) {
  // Every family meets every colour case, 3 × 4 = 12 rows, which shows that sizes and colours vary
  // independently.
  for (const MetricsCase& size : kMetricsCases) {
    for (const ColourCase& colours : kColourCases) {
      SCOPED_TRACE(std::string(toString(size.family)) + ", " + std::string(toString(colours.scheme)) +
                   (colours.isCompleted ? ", completed" : ", open"));
      const WidgetReminderItem item = reminder("1", colours.isCompleted);
      const View row = viewOf(size.family, colours.scheme, {item}).reminderRow(item);
      EXPECT_EQ(toOutline(row), fillIn(std::string(kRowOutline), {{"dot", size.dot},
                                                                  {"title", size.title},
                                                                  {"lines", size.lines},
                                                                  {"clock", size.clock},
                                                                  {"time", size.time},
                                                                  {"padding", size.padding},
                                                                  {"dotFill", colours.dotFill},
                                                                  {"titleColor", colours.titleColor}}));
    }
  }
}

// A reminder with memoryText and memoryColor cleared must give a row equal to the full one in
// every family. The row outline has no place for either field.
TEST(ReminderRow, MemoryFieldsChangeNothing) {
  WidgetReminderItem bare = reminder("1");
  bare.memoryText.reset();
  bare.memoryColor.reset();
  for (const WidgetFamily family : kAllWidgetFamilies) {
    const RemindersWidgetEntryView view = viewOf(family, ColorScheme::light, {bare});
    EXPECT_EQ(view.reminderRow(bare), view.reminderRow(reminder("1"))) << toString(family);
  }
}

struct TimeCase {
  std::string_view name;
  std::optional<std::string> reminderTime;
  // timeShown is what the time line must display when it is present.
  std::optional<std::string> timeShown;  // absent: no time line
};

TEST(ReminderRow, TimeLineOnlyForATimeOfAtLeastOneCharacter) {
  // Only absence or the empty string removes the time line. A single space still counts, and the
  // text is shown verbatim, so "%d" is not formatted.
  const TimeCase cases[] = {
      {"Absent", std::nullopt, std::nullopt},
      {"Empty", "", std::nullopt},
      {"OneSpace", " ", " "},  // blank, but not empty
      {"Verbatim", "tomorrow-ish %d", "tomorrow-ish %d"},
  };
  for (const TimeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const WidgetReminderItem item = reminder("1", false, c.reminderTime);
    const View row = viewOf(WidgetFamily::systemMedium, ColorScheme::light, {item}).reminderRow(item);
    // Walks the tree: the top HStack's child at index 1, after the dot, is the VStack text column.
    // std::get throws if the shape differs.
    const auto& column = std::get<node::VStack>(std::get<node::HStack>(row.node).children.at(1).node).children;
    // The column holds the title and then the time HStack, or the title alone.
    ASSERT_EQ(column.size(), c.timeShown ? 2u : 1u) << toOutline(row);
    EXPECT_EQ(testing::shownText(column[0]), "Water the plants");
    if (!c.timeShown) continue;
    const auto& timeLine = std::get<node::HStack>(column[1].node).children;
    ASSERT_EQ(timeLine.size(), 2u);
    EXPECT_EQ(std::get<node::Image>(timeLine[0].node).systemName, "clock");
    EXPECT_EQ(testing::shownText(timeLine[1]), c.timeShown);
  }
}

TEST(ReminderRow, DividerUnderEveryLargeRowButTheLastShown) {
  // For each shared divider case, the large layout must give the expected number of views per
  // element.
  for (const testing::DividerCase& c : testing::dividerCases()) {
    SCOPED_TRACE(c.name);
    std::vector<WidgetReminderItem> reminders;
    for (const std::string& id : c.ids) reminders.push_back(reminder(id));
    const RemindersWidgetEntryView view = viewOf(WidgetFamily::systemLarge, ColorScheme::light, reminders);
    const auto parts = testing::layoutParts(view.largeLayout());
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->viewsPerElement, c.viewsPerElement);
  }
}

// The large layout's two rows, each with what follows it: a faint rule under the first, nothing
// under the last one shown. Kept as an outline in golden/ (see support/GoldenOutline.h).
TEST(ReminderRow, DividerIsTheRowFollowedByAFaintRule) {
  const std::vector<WidgetReminderItem> reminders = {reminder("a"), reminder("b")};
  const RemindersWidgetEntryView view = viewOf(WidgetFamily::systemLarge, ColorScheme::dark, reminders);
  std::string outline;
  for (const WidgetReminderItem& item : reminders) {
    for (const View& shown : view.reminderRowWithDivider(item).views()) outline += toOutline(shown);
  }
  testing::expectGoldenOutline(outline, std::filesystem::path(OLVERO_GOLDEN_DIR) / "reminder_rows_large_dark.txt");
}

TEST(ReminderRow, EmptyListKeepsTheDivider) {
  // With no list there is no last row to leave the divider out under.
  const RemindersWidgetEntryView view = viewOf(WidgetFamily::systemLarge, ColorScheme::light, {});
  // The row plus its rule gives two views.
  EXPECT_EQ(view.reminderRowWithDivider(reminder("a")).views().size(), 2u);
  // The free function agrees: an empty list still gets a divider.
  EXPECT_TRUE(reminderRowHasDivider({}, reminder("a")));
}

TEST(ReminderRow, SmallAndMediumRowsHaveNoDivider) {
  std::vector<WidgetReminderItem> reminders;
  for (const char* id : {"1", "2", "3"}) reminders.push_back(reminder(id));
  for (const WidgetFamily family : {WidgetFamily::systemSmall, WidgetFamily::systemMedium}) {
    // Small and medium bodies must hold exactly one view per element, a vector of 1s as long as
    // the id list.
    const View layout = viewOf(family, ColorScheme::light, reminders).body();
    const auto parts = testing::layoutParts(layout);
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->viewsPerElement, std::vector<std::size_t>(parts->ids.size(), 1)) << toString(family);
  }
}

}  // namespace
}  // namespace olvero
