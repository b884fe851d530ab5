/*
 * Checks how the host lays out whole widgets by comparing against expected outlines. widgetOutline
 * builds a widget's view for one entry and environment, then lays it out with fixed-advance text.
 * It prints the optional background and then the content, as an indented tree giving each node's
 * origin and size. Each test compares the whole string, so any change in spacing, text measurement
 * or child order shows up as a text difference. The canvas test pins the sizes and margins that
 * those outline numbers rest on.
 */
#include <gtest/gtest.h>

#include <string>

#include "extension/RemindersWidget.h"
#include "extension/SuggestionsWidget.h"
#include "platform/layout/LayoutOutline.h"
#include "platform/layout/WidgetCanvas.h"
#include "reminders/RemindersEntry.h"
#include "render/FixedAdvanceTextMeasurer.h"
#include "suggestions/SuggestionsEntry.h"
#include "suggestions/SuggestionsProvider.h"

namespace olvero {
namespace {

using testing::FixedAdvanceTextMeasurer;

// The whole widget as the host lays it out, with fixed-advance text: the container
// background over the canvas, then the entry view in the content margins.
template <class Widget, class Entry>
std::string widgetOutline(const Entry& entry, WidgetFamily family, ColorScheme scheme = ColorScheme::light) {
  // Only the scheme and family are set; every other environment field keeps its default.
  const EnvironmentValues environment{.colorScheme = scheme, .widgetFamily = family};
  // The widget's configuration body is asked for its content view, with the concrete entry wrapped
  // in AnyEntry.
  const View view = Widget{}.body().content(AnyEntry(entry), environment);
  // With fixed advances, a text's width is its character count times a per-font step. For example,
  // "Reminders" is 9 × 7 = 63 and "Today" is 5 × 6 = 30 in the outlines below, so the numbers do
  // not depend on installed fonts.
  FixedAdvanceTextMeasurer measurer;
  const WidgetLayout widget = layoutWidget(view, {environment, 2, {}}, measurer);
  // The leading newline matches the newline that opens each raw-string expectation right after
  // R"(.
  std::string outline = "\n";
  // A background line appears only when the layout produced one; with no background, the outline
  // starts at "content:".
  if (widget.background) outline.append("background:\n").append(toOutline(*widget.background));
  return outline.append("content:\n").append(toOutline(widget.content));
}

TEST(WidgetLayout, CanvasSizesAndMargins) {
  EXPECT_EQ(widgetSize(WidgetFamily::systemSmall), (Size{170, 170}));
  EXPECT_EQ(widgetSize(WidgetFamily::systemMedium), (Size{364, 170}));
  EXPECT_EQ(widgetSize(WidgetFamily::systemLarge), (Size{364, 382}));
  // The medium content rect leaves 16 points on each side: 364 − 32 = 332 and 170 − 32 = 138.
  EXPECT_EQ(widgetContentRect(WidgetFamily::systemMedium), (Rect{{16, 16}, {332, 138}}));
}

// Three of the five reminders are listed, so the overflow line reads "+2 more". The completed
// reminder has no time, so it lacks the clock line.
TEST(WidgetLayout, RemindersMediumRowsUnderTheHeaderThenOverflowLine) {
  const RemindersEntry entry{
      .date = {},
      .reminders = {{.id = "1", .title = "Water the plants on the balcony", .reminderTime = "9:00 AM"},
                    {.id = "2", .title = "Call Sam", .isCompleted = true},
                    {.id = "3", .title = "Pay rent", .reminderTime = "6:30 PM"}},
      .total = 5,
      .isPlaceholder = false,
  };
  // A reminder stack with a time is 16.25 + 1 + 12.5 = 29.75 tall. The dot is centred on it: 40.5
  // + (29.75 − 5) / 2 = 52.88.
  EXPECT_EQ(widgetOutline<RemindersWidget>(entry, WidgetFamily::systemMedium), R"(
background:
Color (0, 0) 364×170
content:
padding (16, 14) 332×142
  VStack (20, 18) 324×134
    HStack (20, 18) 324×17.5
      Image("bell.fill") (20, 19.85) 13.8×13.8
      Text("Reminders") (41.8, 18) 63×17.5
      Spacer (104.8, 26.75) 209.2×0
      Text("Today") (314, 19.25) 30×15
    padding (20, 38.5) 324×33.75
      HStack (20, 40.5) 324×29.75
        frame (20, 52.88) 5×5
          Circle (20, 52.88) 5×5
        VStack (31, 40.5) 201.5×29.75
          Text("Water the plants on the balcony") lines≤1 (31, 40.5) 201.5×16.25
          HStack (31, 57.75) 47.35×12.5
            Image("clock") (31, 58.83) 10.35×10.35
            Text("9:00 AM") (43.35, 57.75) 35×12.5
        Spacer (238.5, 55.38) 105.5×0
    padding (20, 75.25) 324×20.25
      HStack (20, 77.25) 324×16.25
        frame (20, 82.88) 5×5
          Circle (20, 82.88) 5×5
        VStack (31, 77.25) 52×16.25
          Text("Call Sam") lines≤1 (31, 77.25) 52×16.25
        Spacer (89, 85.38) 255×0
    padding (20, 98.5) 324×33.75
      HStack (20, 100.5) 324×29.75
        frame (20, 112.88) 5×5
          Circle (20, 112.88) 5×5
        VStack (31, 100.5) 52×29.75
          Text("Pay rent") lines≤1 (31, 100.5) 52×16.25
          HStack (31, 117.75) 47.35×12.5
            Image("clock") (31, 118.83) 10.35×10.35
            Text("6:30 PM") (43.35, 117.75) 35×12.5
        Spacer (89, 115.38) 255×0
    Text("+2 more") (20, 135.25) 38.5×13.75
    Spacer (20, 152) 0×0
)");
}

// The default entry has no reminders, so the empty state fills the 138×138 content frame. The
// stack is centred in both directions: 16 + (138 − 80.7) / 2 = 44.65 down and 16 + (138 − 132) / 2
// = 19 across.
TEST(WidgetLayout, EmptyStateIsCentredInTheWholeWidget) {
  EXPECT_EQ(widgetOutline<RemindersWidget>(RemindersEntry{}, WidgetFamily::systemSmall, ColorScheme::dark), R"(
background:
Color (0, 0) 170×170
content:
frame (16, 16) 138×138
  VStack (19, 44.65) 132×80.7
    Image("checkmark.circle") (68.9, 44.65) 32.2×32.2
    Text("All clear!") (50, 84.85) 70×17.5
    Text("No reminders for today") (19, 110.35) 132×15
)");
}

// In this outline, dividers sit between the rows but not under the third. The trailing spacer
// takes the leftover height: 24 + 334 − 213.25 = 144.75.
TEST(WidgetLayout, SuggestionsLargeRowsWithBadgesAndDividersOnTheGradient) {
  const SuggestionsEntry entry{.date = {}, .suggestions = sampleSuggestions(), .total = 8, .isPlaceholder = false};
  EXPECT_EQ(widgetOutline<SuggestionsWidget>(entry, WidgetFamily::systemLarge), R"(
background:
LinearGradient (0, 0) 364×382
content:
padding (16, 16) 332×350
  VStack (24, 24) 316×334
    HStack (24, 24) 316×17.5
      Image("sparkle") (24, 25.28) 14.95×14.95
      Text("Actions for you") (42.95, 24) 105×17.5
      Spacer (151.95, 32.75) 178.05×0
      Text("8") (334, 25.25) 6×15
    padding (24, 47.5) 316×37.25
      HStack (24, 49.5) 316×33.25
        frame (24, 60.13) 12×12
          Circle (24, 60.13) 12×12
        VStack (44, 49.5) 136.5×33.25
          Text("Morning meeting notes") lines≤1 (44, 49.5) 136.5×16.25
          Text("Send follow-up email") lines≤2 (44, 67.75) 120×15
        Spacer (188.5, 66.13) 91.5×0
        clipShape (288, 54.63) 52×23
          background (288, 54.63) 52×23
            padding (288, 54.63) 52×23
              padding (288, 58.63) 52×15
                Text("Review") (296, 58.63) 36×15
    opacity(0.3) (24, 90.75) 316×0.5
      Divider (24, 90.75) 316×0.5
    padding (24, 97.25) 316×37.25
      HStack (24, 99.25) 316×33.25
        frame (24, 109.88) 12×12
          Circle (24, 109.88) 12×12
        VStack (44, 99.25) 149.5×33.25
          Text("Project plan discussion") lines≤1 (44, 99.25) 149.5×16.25
          Text("Update timeline") lines≤2 (44, 117.5) 90×15
        Spacer (201.5, 115.88) 78.5×0
        clipShape (288, 104.38) 52×23
          background (288, 104.38) 52×23
            padding (288, 104.38) 52×23
              padding (288, 108.38) 52×15
                Text("Review") (296, 108.38) 36×15
    opacity(0.3) (24, 140.5) 316×0.5
      Divider (24, 140.5) 316×0.5
    padding (24, 147) 316×37.25
      HStack (24, 149) 316×33.25
        frame (24, 159.63) 12×12
          Circle (24, 159.63) 12×12
        VStack (44, 149) 84.5×33.25
          Text("Design review") lines≤1 (44, 149) 84.5×16.25
          Text("Share feedback") lines≤2 (44, 167.25) 84×15
        Spacer (136.5, 165.63) 143.5×0
        clipShape (288, 154.13) 52×23
          background (288, 154.13) 52×23
            padding (288, 154.13) 52×23
              padding (288, 158.13) 52×15
                Text("Review") (296, 158.13) 36×15
    padding (24, 190.25) 42×17
      Text("+2 more") (24, 192.25) 42×15
    Spacer (24, 213.25) 0×144.75
)");
}

}  // namespace
}  // namespace olvero
