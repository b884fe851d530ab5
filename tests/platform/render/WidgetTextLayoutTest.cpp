#include <gtest/gtest.h>
#include <pango/pango.h>

#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "extension/RemindersWidget.h"
#include "platform/family/WidgetFamily.h"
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

// Every text of a laid-out tree drawn as the renderer draws it: as many lines, as high as its
// frame, and cut with "…" where its measurement says it was cut.
void expectTextsDrawnAsLaidOut(const LayoutNode& node, PangoTextMeasurer& measurer) {
  if (const auto* text = std::get_if<item::Text>(&node.item); text && !text->text.empty()) {
    const double width = text->wrapWidth.value_or(std::numeric_limits<double>::infinity());
    const TextMeasurement measured = measurer.measure(text->text, text->font, width, text->lineLimit);
    double height = 0;
    int lines = 0;
    const std::vector<PangoLayout*> paragraphs = measurer.paragraphs(text->text, text->font, width, text->lineLimit);
    for (PangoLayout* paragraph : paragraphs) {
      PangoRectangle logical;
      pango_layout_get_extents(paragraph, nullptr, &logical);
      height += static_cast<double>(logical.height) / PANGO_SCALE;
      lines += pango_layout_get_line_count(paragraph);
    }
    const std::string name = text->text.substr(0, 40);
    EXPECT_NEAR(height, node.frame.size.height, 0.01) << name;
    EXPECT_EQ(lines, measured.lineCount) << name;
    if (measured.truncated) {
      const std::string last = pango_layout_get_text(paragraphs.back());
      EXPECT_TRUE(pango_layout_is_ellipsized(paragraphs.back()) || last.ends_with("\u2026")) << name;
    }
  }
  for (const LayoutNode& child : node.children) expectTextsDrawnAsLaidOut(child, measurer);
}

// A time that starts in English and goes on in Thai or Hindi, whose lines hold three times
// the bytes and are taller: the widget's content stays inside its margins, with the header
// where a short time leaves it, and the time is drawn in the lines it was measured in, cut
// with "…". The same for a small widget, whose time is cut by the row's height alone.
TEST(WidgetTextLayout, LongTimesInOtherScriptsKeepTheContentInItsMargins) {
  const std::string english =
      "Please confirm the booking for the team dinner on Friday and send the menu to everyone. ";
  std::string thai = english;
  std::string hindi = english;
  for (int i = 0; i < 120; ++i) {
    thai += "สวัสดีครับ ";
    hindi += "नमस्ते दुनिया ";
  }
  std::string venue = "Call the venue about ";
  for (int i = 0; i < 10; ++i) venue += "สวัสดีครับ ";
  struct Case {
    WidgetFamily family;
    std::string time;
  };
  const Case cases[] = {
      {WidgetFamily::systemLarge, thai},
      {WidgetFamily::systemLarge, hindi},
      {WidgetFamily::systemSmall, venue},
      {WidgetFamily::systemMedium, venue + venue},
  };
  for (const Case& c : cases) {
    const auto layoutWith = [&](const std::string& time, PangoTextMeasurer& measurer) {
      const RemindersEntry entry{.date = {},
                                 .reminders = {{.id = "1", .title = "Book the team dinner", .reminderTime = time},
                                               {.id = "2", .title = "Call Sam", .reminderTime = "Tomorrow"}},
                                 .total = 2,
                                 .isPlaceholder = false};
      const EnvironmentValues environment{.colorScheme = ColorScheme::light, .widgetFamily = c.family};
      const View view = RemindersWidget{}.body().content(AnyEntry(entry), environment);
      return layoutWidget(view, {environment, 2, {}}, measurer).content;
    };
    const std::string name = std::string(toString(c.family)) + ": " + c.time.substr(c.time.size() - 12);
    PangoTextMeasurer measurer;
    const LayoutNode content = layoutWith(c.time, measurer);
    PangoTextMeasurer shortMeasurer;
    const LayoutNode shortTime = layoutWith("Tomorrow", shortMeasurer);
    const Rect inside = widgetContentRect(c.family);
    const Rect& column = content.children.at(0).frame;
    EXPECT_GE(column.minY(), inside.minY()) << name;
    EXPECT_LE(column.maxY(), inside.maxY() + 0.01) << name;
    EXPECT_EQ(content.children.at(0).children.at(0).frame, shortTime.children.at(0).children.at(0).frame)
        << name << ": the header";
    expectTextsDrawnAsLaidOut(content, measurer);
  }
}

}  // namespace
}  // namespace olvero
