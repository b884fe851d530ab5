#include <gtest/gtest.h>

#include <string>

#include "FixedAdvanceTextMeasurer.h"
#include "extension/RemindersWidget.h"
#include "extension/SuggestionsWidget.h"
#include "platform/layout/LayoutOutline.h"
#include "platform/layout/WidgetCanvas.h"
#include "reminders/RemindersEntry.h"
#include "suggestions/SuggestionsEntry.h"
#include "suggestions/SuggestionsProvider.h"
#include "support/ShippedCatalog.h"

namespace olvero {
namespace {

using testing::FixedAdvanceTextMeasurer;
using testing::shippedCatalog;

// The environment of a widget shown in Arabic, as the host makes it.
EnvironmentValues arabic(WidgetFamily family, ColorScheme scheme = ColorScheme::light) {
  return {.colorScheme = scheme,
          .widgetFamily = family,
          .locale = Locale("ar", "", "EG"),
          .layoutDirection = LayoutDirection::rightToLeft};
}

template <class Widget, class Entry>
WidgetLayout arabicLayout(const Entry& entry, WidgetFamily family) {
  const EnvironmentValues environment = arabic(family);
  const View view = Widget{}.body().content(AnyEntry(entry), environment);
  FixedAdvanceTextMeasurer measurer;
  return layoutWidget(view, {environment, 2, shippedCatalog("ar")}, measurer);
}

const RemindersEntry kReminders{
    .date = {},
    .reminders = {{.id = "1", .title = "Water the plants", .reminderTime = "9:00 AM"},
                  {.id = "2", .title = "Call Sam", .isCompleted = true}},
    .total = 5,
    .isPlaceholder = false,
};

// Everything runs from the right: the header's bell at the right edge, then the title, the
// spacer and "Today" at the left; each row's dot on the right with its texts to the left of it,
// and the clock right of its time; texts stay flush with the leading (right) edge. Two more
// reminders take Arabic's dual form.
TEST(RightToLeft, RemindersMirrorInArabic) {
  const WidgetLayout widget = arabicLayout<RemindersWidget>(kReminders, WidgetFamily::systemMedium);
  // Built by appending: GCC 12 at -O3 takes `"\n" + text` for an overlapping copy and warns.
  std::string outline = "\n";
  outline += toOutline(widget.content);
  EXPECT_EQ(outline, R"(
padding (12, 12) 340×146
  VStack (16, 16) 332×138
    HStack (16, 16) 332×17.5
      Image("bell.fill") (334.2, 17.85) 13.8×13.8
      Text("التذكيرات") (263.2, 16) 63×17.5
      Spacer (46, 24.75) 217.2×0
      Text("اليوم") (16, 17.25) 30×15
    padding (16, 36.5) 332×33.75
      HStack (16, 38.5) 332×29.75
        frame (343, 50.88) 5×5
          Circle (343, 50.88) 5×5
        VStack (233, 38.5) 104×29.75
          Text("Water the plants") lines≤1 (233, 38.5) 104×16.25
          HStack (289.65, 55.75) 47.35×12.5
            Image("clock") (326.65, 56.83) 10.35×10.35
            Text("9:00 AM") (289.65, 55.75) 35×12.5
        Spacer (16, 53.38) 211×0
    padding (16, 73.25) 332×20.25
      HStack (16, 75.25) 332×16.25
        frame (343, 80.88) 5×5
          Circle (343, 80.88) 5×5
        VStack (285, 75.25) 52×16.25
          Text("Call Sam") lines≤1 (285, 75.25) 52×16.25
        Spacer (16, 83.38) 263×0
    Text("عنصران آخران") (282, 96.5) 66×13.75
    Spacer (348, 113.25) 0×40.75
)");
}

// A suggestion row: the colour dot on the right, the texts left of it, the action badge at the
// left end.
TEST(RightToLeft, SuggestionBadgesMoveToTheLeft) {
  const SuggestionsEntry entry{.date = {}, .suggestions = sampleSuggestions(), .total = 3, .isPlaceholder = false};
  const WidgetLayout widget = arabicLayout<SuggestionsWidget>(entry, WidgetFamily::systemLarge);
  const LayoutNode& stack = widget.content.children.front();
  const LayoutNode& header = stack.children[0];
  const LayoutNode& row = stack.children[1].children.front();
  const auto left = [](const LayoutNode& node) { return node.frame.minX(); };
  const LayoutNode& symbol = header.children[0];
  const LayoutNode& count = header.children[3];
  EXPECT_TRUE(std::holds_alternative<item::Symbol>(symbol.item));
  EXPECT_DOUBLE_EQ(symbol.frame.maxX(), 344) << "the sparkle ends at the content's right edge";
  EXPECT_DOUBLE_EQ(left(count), 20) << "the count starts at its left edge";
  const LayoutNode& dot = row.children[0];
  const LayoutNode& texts = row.children[1];
  const LayoutNode& badge = row.children[3];
  EXPECT_TRUE(std::holds_alternative<item::Clip>(badge.item));
  EXPECT_DOUBLE_EQ(dot.frame.maxX(), 344);
  EXPECT_LT(texts.frame.maxX(), left(dot));
  EXPECT_DOUBLE_EQ(left(badge), 20);
  EXPECT_LT(badge.frame.maxX(), left(texts));
  // The background gradient runs top to bottom either way.
  const auto& gradient = std::get<item::LinearGradient>(widget.background->item);
  EXPECT_EQ(gradient.startPoint, UnitPoint::top);
  EXPECT_EQ(gradient.endPoint, UnitPoint::bottom);
}

}  // namespace
}  // namespace olvero
