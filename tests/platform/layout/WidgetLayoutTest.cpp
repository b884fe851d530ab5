/*
 * Lays out the reminders and suggestions widgets on each canvas size and compares a text outline
 * of every laid-out node, with its origin and size, against an expected string. widgetOutline
 * builds one environment, asks the widget's body for the view of an entry, lays that view out with
 * a fixed-advance measurer, and prints the background and then the content. Because every text
 * width comes from its characters rather than a font, the expected coordinates are exact. The
 * cases cover the canvas sizes and margins, rows with an overflow line, equal rows cut alike, the
 * empty state and the suggestions rows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FixedAdvanceTextMeasurer.h"
#include "extension/RemindersWidget.h"
#include "extension/SuggestionsWidget.h"
#include "platform/layout/LayoutOutline.h"
#include "platform/layout/WidgetCanvas.h"
#include "reminders/RemindersEntry.h"
#include "suggestions/SuggestionsEntry.h"
#include "suggestions/SuggestionsProvider.h"

namespace olvero {
namespace {

using testing::FixedAdvanceTextMeasurer;

// The whole widget as the host lays it out, with fixed-advance text: the container
// background over the canvas, then the entry view in the content margins.
template <class Widget, class Entry>
std::string widgetOutline(const Entry& entry, WidgetFamily family, ColorScheme scheme = ColorScheme::light) {
  // The same environment goes to the view and to the layout, so the family the view was built for
  // is also the canvas it is laid out on.
  const EnvironmentValues environment{.colorScheme = scheme, .widgetFamily = family};
  const View view = Widget{}.body().content(AnyEntry(entry), environment);
  FixedAdvanceTextMeasurer measurer;
  // In the expected outlines below, each character of a text takes the same advance for its
  // height: "Reminders" at 17.5 high is 9 × 7 = 63 wide, and "Today" at 15 high is 5 × 6 = 30.
  const WidgetLayout widget = layoutWidget(view, {environment, 2, {}}, measurer);
  // The outline starts with a newline so that it lines up with the raw string literals below,
  // whose text begins on the line after R"(.
  std::string outline = "\n";
  // The background is optional; when the layout has none, the "background:" section is left out
  // altogether and only the content is printed.
  if (widget.background) outline.append("background:\n").append(toOutline(*widget.background));
  return outline.append("content:\n").append(toOutline(widget.content));
}

TEST(WidgetLayout, CanvasSizesAndMargins) {
  EXPECT_EQ(widgetSize(WidgetFamily::systemSmall), (Size{170, 170}));
  EXPECT_EQ(widgetSize(WidgetFamily::systemMedium), (Size{364, 170}));
  EXPECT_EQ(widgetSize(WidgetFamily::systemLarge), (Size{364, 382}));
  // The content rect is the canvas inset by 12 on each side: 364 − 24 = 340 wide and 170 − 24 =
  // 146 high.
  EXPECT_EQ(widgetContentRect(WidgetFamily::systemMedium), (Rect{{12, 12}, {340, 146}}));
}

// Three reminders of a total of five, so the overflow line reads "+2 more" (5 − 3).
TEST(WidgetLayout, RemindersMediumRowsUnderTheHeaderThenOverflowLine) {
  const RemindersEntry entry{
      .date = {},
      .reminders = {{.id = "1", .title = "Water the plants on the balcony", .reminderTime = "9:00 AM"},
                    {.id = "2", .title = "Call Sam", .isCompleted = true},
                    {.id = "3", .title = "Pay rent", .reminderTime = "6:30 PM"}},
      .total = 5,
      .isPlaceholder = false,
  };
  // The content padding matches widgetContentRect, and the stack inside it is inset by another 4
  // points, to (16, 16). The row for "Call Sam" has no reminder time, so its title stack holds the
  // title alone: 16.25 high, or 20.25 with 2 points of padding above and below. The rows that do
  // have a time are 33.75 high. The 31-character first title is 31 × 6.5 = 201.5 wide, so it fits
  // on its one line.
  EXPECT_EQ(widgetOutline<RemindersWidget>(entry, WidgetFamily::systemMedium), R"(
background:
Color (0, 0) 364×170
content:
padding (12, 12) 340×146
  VStack (16, 16) 332×138
    HStack (16, 16) 332×17.5
      Image("bell.fill") (16, 17.85) 13.8×13.8
      Text("Reminders") (37.8, 16) 63×17.5
      Spacer (100.8, 24.75) 217.2×0
      Text("Today") (318, 17.25) 30×15
    padding (16, 36.5) 332×33.75
      HStack (16, 38.5) 332×29.75
        frame (16, 50.88) 5×5
          Circle (16, 50.88) 5×5
        VStack (27, 38.5) 201.5×29.75
          Text("Water the plants on the balcony") lines≤1 (27, 38.5) 201.5×16.25
          HStack (27, 55.75) 47.35×12.5
            Image("clock") (27, 56.83) 10.35×10.35
            Text("9:00 AM") (39.35, 55.75) 35×12.5
        Spacer (234.5, 53.38) 113.5×0
    padding (16, 73.25) 332×20.25
      HStack (16, 75.25) 332×16.25
        frame (16, 80.88) 5×5
          Circle (16, 80.88) 5×5
        VStack (27, 75.25) 52×16.25
          Text("Call Sam") lines≤1 (27, 75.25) 52×16.25
        Spacer (85, 83.38) 263×0
    padding (16, 96.5) 332×33.75
      HStack (16, 98.5) 332×29.75
        frame (16, 110.88) 5×5
          Circle (16, 110.88) 5×5
        VStack (27, 98.5) 52×29.75
          Text("Pay rent") lines≤1 (27, 98.5) 52×16.25
          HStack (27, 115.75) 47.35×12.5
            Image("clock") (27, 116.83) 10.35×10.35
            Text("6:30 PM") (39.35, 115.75) 35×12.5
        Spacer (85, 113.38) 263×0
    Text("+2 more") (16, 133.25) 38.5×13.75
    Spacer (16, 150) 0×4
)");
}

// Eight equal reminders, each too long for its share of the large widget: the six rows shown
// are cut alike, none taking the room another left over.
TEST(WidgetLayout, EqualRowsAreCutAlike) {
  // A total of eight with all eight given: the large widget shows six rows and the overflow line
  // reads "+2 more" (8 − 6).
  RemindersEntry entry{.date = {}, .reminders = {}, .total = 8, .isPlaceholder = false};
  for (int i = 0; i < 8; ++i) {
    // Every reminder is the same except for its id, so each row asks for the same width.
    entry.reminders.push_back({.id = std::to_string(i),
                               .title = "Renew the passport before the summer holidays begin",
                               .reminderTime = "Tomorrow at 9:00 AM, before the office opens and the queue grows"});
  }
  // The large widget insets its stack by 8 instead of 4 and separates the rows with dividers half
  // a point high at opacity 0.3. Each title is 51 characters × 7 = 357 wide, more than its 294, so
  // it is cut to one line at 294. Each time line is cut at 280.5, which is 294 less the 11.5 icon
  // and a 2-point gap. The spacer at the bottom takes the 36.5 points left over.
  EXPECT_EQ(widgetOutline<RemindersWidget>(entry, WidgetFamily::systemLarge), R"(
background:
Color (0, 0) 364×382
content:
padding (12, 12) 340×358
  VStack (20, 20) 324×342
    HStack (20, 20) 324×17.5
      Image("bell.fill") (20, 21.85) 13.8×13.8
      Text("Reminders") (41.8, 20) 63×17.5
      Spacer (104.8, 28.75) 209.2×0
      Text("Today") (314, 21.25) 30×15
    padding (20, 40.5) 324×38.25
      HStack (20, 43.5) 324×32.25
        frame (20, 56.63) 6×6
          Circle (20, 56.63) 6×6
        VStack (32, 43.5) 294×32.25
          Text("Renew the passport before the summer holidays begin") lines≤1 (32, 43.5) 294×17.5
          HStack (32, 62) 294×13.75
            Image("clock") (32, 63.13) 11.5×11.5
            Text("Tomorrow at 9:00 AM, before the office opens and the queue grows") lines≤1 (45.5, 62) 280.5×13.75
        Spacer (332, 59.63) 12×0
    opacity(0.3) (20, 81.75) 324×0.5
      Divider (20, 81.75) 324×0.5
    padding (20, 85.25) 324×38.25
      HStack (20, 88.25) 324×32.25
        frame (20, 101.38) 6×6
          Circle (20, 101.38) 6×6
        VStack (32, 88.25) 294×32.25
          Text("Renew the passport before the summer holidays begin") lines≤1 (32, 88.25) 294×17.5
          HStack (32, 106.75) 294×13.75
            Image("clock") (32, 107.88) 11.5×11.5
            Text("Tomorrow at 9:00 AM, before the office opens and the queue grows") lines≤1 (45.5, 106.75) 280.5×13.75
        Spacer (332, 104.38) 12×0
    opacity(0.3) (20, 126.5) 324×0.5
      Divider (20, 126.5) 324×0.5
    padding (20, 130) 324×38.25
      HStack (20, 133) 324×32.25
        frame (20, 146.13) 6×6
          Circle (20, 146.13) 6×6
        VStack (32, 133) 294×32.25
          Text("Renew the passport before the summer holidays begin") lines≤1 (32, 133) 294×17.5
          HStack (32, 151.5) 294×13.75
            Image("clock") (32, 152.63) 11.5×11.5
            Text("Tomorrow at 9:00 AM, before the office opens and the queue grows") lines≤1 (45.5, 151.5) 280.5×13.75
        Spacer (332, 149.13) 12×0
    opacity(0.3) (20, 171.25) 324×0.5
      Divider (20, 171.25) 324×0.5
    padding (20, 174.75) 324×38.25
      HStack (20, 177.75) 324×32.25
        frame (20, 190.88) 6×6
          Circle (20, 190.88) 6×6
        VStack (32, 177.75) 294×32.25
          Text("Renew the passport before the summer holidays begin") lines≤1 (32, 177.75) 294×17.5
          HStack (32, 196.25) 294×13.75
            Image("clock") (32, 197.38) 11.5×11.5
            Text("Tomorrow at 9:00 AM, before the office opens and the queue grows") lines≤1 (45.5, 196.25) 280.5×13.75
        Spacer (332, 193.88) 12×0
    opacity(0.3) (20, 216) 324×0.5
      Divider (20, 216) 324×0.5
    padding (20, 219.5) 324×38.25
      HStack (20, 222.5) 324×32.25
        frame (20, 235.63) 6×6
          Circle (20, 235.63) 6×6
        VStack (32, 222.5) 294×32.25
          Text("Renew the passport before the summer holidays begin") lines≤1 (32, 222.5) 294×17.5
          HStack (32, 241) 294×13.75
            Image("clock") (32, 242.13) 11.5×11.5
            Text("Tomorrow at 9:00 AM, before the office opens and the queue grows") lines≤1 (45.5, 241) 280.5×13.75
        Spacer (332, 238.63) 12×0
    opacity(0.3) (20, 260.75) 324×0.5
      Divider (20, 260.75) 324×0.5
    padding (20, 264.25) 324×38.25
      HStack (20, 267.25) 324×32.25
        frame (20, 280.38) 6×6
          Circle (20, 280.38) 6×6
        VStack (32, 267.25) 294×32.25
          Text("Renew the passport before the summer holidays begin") lines≤1 (32, 267.25) 294×17.5
          HStack (32, 285.75) 294×13.75
            Image("clock") (32, 286.88) 11.5×11.5
            Text("Tomorrow at 9:00 AM, before the office opens and the queue grows") lines≤1 (45.5, 285.75) 280.5×13.75
        Spacer (332, 283.38) 12×0
    padding (20, 305.5) 42×17
      Text("+2 more") (20, 307.5) 42×15
    Spacer (20, 325.5) 0×36.5
)");
}

// A default entry on the small canvas in dark scheme: the message stack is centred on the widget
// itself. Horizontally, 19 + 132 / 2 = 85, and vertically, 44.65 + 80.7 / 2 = 85, both half of
// 170.
TEST(WidgetLayout, EmptyStateIsCentredInTheWholeWidget) {
  EXPECT_EQ(widgetOutline<RemindersWidget>(RemindersEntry{}, WidgetFamily::systemSmall, ColorScheme::dark), R"(
background:
Color (0, 0) 170×170
content:
frame (12, 12) 146×146
  VStack (19, 44.65) 132×80.7
    Image("checkmark.circle") (68.9, 44.65) 32.2×32.2
    Text("All clear!") (50, 84.85) 70×17.5
    Text("No reminders for today") (19, 110.35) 132×15
)");
}

// The header shows the entry's total, "8". The canvas background is a gradient rather than a flat
// colour.
TEST(WidgetLayout, SuggestionsLargeRowsWithBadgesAndDividersOnTheGradient) {
  const SuggestionsEntry entry{.date = {}, .suggestions = sampleSuggestions(), .total = 8, .isPlaceholder = false};
  // Each "Review" badge is its 36-wide text padded by 8 on each side and 4 above and below, giving
  // 52 × 23. The spacer pushes the badge so that its right edge is 292 + 52 = 344, the stack's
  // right edge (20 + 324). Subtitles may take up to two lines, titles only one.
  EXPECT_EQ(widgetOutline<SuggestionsWidget>(entry, WidgetFamily::systemLarge), R"(
background:
LinearGradient (0, 0) 364×382
content:
padding (12, 12) 340×358
  VStack (20, 20) 324×342
    HStack (20, 20) 324×17.5
      Image("sparkle") (20, 21.28) 14.95×14.95
      Text("Actions for you") (38.95, 20) 105×17.5
      Spacer (147.95, 28.75) 186.05×0
      Text("8") (338, 21.25) 6×15
    padding (20, 43.5) 324×37.25
      HStack (20, 45.5) 324×33.25
        frame (20, 56.13) 12×12
          Circle (20, 56.13) 12×12
        VStack (40, 45.5) 136.5×33.25
          Text("Morning meeting notes") lines≤1 (40, 45.5) 136.5×16.25
          Text("Send follow-up email") lines≤2 (40, 63.75) 120×15
        Spacer (184.5, 62.13) 99.5×0
        clipShape (292, 50.63) 52×23
          background (292, 50.63) 52×23
            padding (292, 50.63) 52×23
              padding (292, 54.63) 52×15
                Text("Review") (300, 54.63) 36×15
    opacity(0.3) (20, 86.75) 324×0.5
      Divider (20, 86.75) 324×0.5
    padding (20, 93.25) 324×37.25
      HStack (20, 95.25) 324×33.25
        frame (20, 105.88) 12×12
          Circle (20, 105.88) 12×12
        VStack (40, 95.25) 149.5×33.25
          Text("Project plan discussion") lines≤1 (40, 95.25) 149.5×16.25
          Text("Update timeline") lines≤2 (40, 113.5) 90×15
        Spacer (197.5, 111.88) 86.5×0
        clipShape (292, 100.38) 52×23
          background (292, 100.38) 52×23
            padding (292, 100.38) 52×23
              padding (292, 104.38) 52×15
                Text("Review") (300, 104.38) 36×15
    opacity(0.3) (20, 136.5) 324×0.5
      Divider (20, 136.5) 324×0.5
    padding (20, 143) 324×37.25
      HStack (20, 145) 324×33.25
        frame (20, 155.63) 12×12
          Circle (20, 155.63) 12×12
        VStack (40, 145) 84.5×33.25
          Text("Design review") lines≤1 (40, 145) 84.5×16.25
          Text("Share feedback") lines≤2 (40, 163.25) 84×15
        Spacer (132.5, 161.63) 151.5×0
        clipShape (292, 150.13) 52×23
          background (292, 150.13) 52×23
            padding (292, 150.13) 52×23
              padding (292, 154.13) 52×15
                Text("Review") (300, 154.13) 36×15
    padding (20, 186.25) 42×17
      Text("+2 more") (20, 188.25) 42×15
    Spacer (20, 209.25) 0×152.75
)");
}

}  // namespace
}  // namespace olvero
