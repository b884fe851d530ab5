#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "extension/RemindersWidget.h"
#include "platform/layout/WidgetCanvas.h"
#include "platform/render/PangoTextMeasurer.h"
#include "reminders/RemindersEntry.h"

namespace olvero {
namespace {

// The large reminders widget laid out in the fonts it is drawn in.
LayoutNode remindersLargeInPango(const std::vector<WidgetReminderItem>& reminders) {
  const RemindersEntry entry{.date = {}, .reminders = reminders, .total = 8, .isPlaceholder = false};
  const EnvironmentValues environment{.colorScheme = ColorScheme::light, .widgetFamily = WidgetFamily::systemLarge};
  const View view = RemindersWidget{}.body().content(AnyEntry(entry), environment);
  PangoTextMeasurer measurer;
  return layoutWidget(view, {environment, 2, {}}, measurer).content;
}

// The frames of the rows: the padded rows of the widget's column, after its header.
std::vector<Rect> rowFrames(const LayoutNode& content) {
  std::vector<Rect> rows;
  const LayoutNode& column = content.children.at(0);
  for (const LayoutNode& child : column.children) {
    if (std::holds_alternative<item::Padding>(child.item) &&
        std::holds_alternative<item::Stack>(child.children.at(0).item)) {
      rows.push_back(child.frame);
    }
  }
  return rows;
}

TEST(WidgetTextLayout, EqualRowsAreCutAlikeInTheDrawingFonts) {
  const std::vector<WidgetReminderItem> reminders(
      8, {.id = "same",
          .title = "Renew the passport before the summer holidays begin, and book the photos first",
          .reminderTime = "Tomorrow at 9:00 AM, before the office opens and the queue grows longer"});
  const std::vector<Rect> rows = rowFrames(remindersLargeInPango(reminders));
  ASSERT_EQ(rows.size(), 6U);
  for (const Rect& row : rows) EXPECT_DOUBLE_EQ(row.size.height, rows.front().size.height);
}

// A title of three lines in the large widget, which shows two: the row is as tall as for a
// title of two lines and the header stays where it is.
TEST(WidgetTextLayout, LineBreaksInATitleKeepToItsLineLimit) {
  const auto layoutWith = [](const std::string& title) {
    return remindersLargeInPango({{.id = "1", .title = title}, {.id = "2", .title = "Call Sam"}});
  };
  const LayoutNode twoLines = layoutWith("First\nSecond");
  for (const char* separator : {"\n", "\r", "\r\n", "\u2028", "\u2029"}) {
    const LayoutNode threeLines = layoutWith(std::string("First") + separator + "Second" + separator + "Third");
    EXPECT_EQ(rowFrames(threeLines), rowFrames(twoLines)) << separator;
    const LayoutNode& header = threeLines.children.at(0).children.at(0);
    EXPECT_EQ(header.frame, twoLines.children.at(0).children.at(0).frame) << separator;
  }
}

}  // namespace
}  // namespace olvero
