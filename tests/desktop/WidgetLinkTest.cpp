/*
 * Checks widgetLink, which finds the deep link opened by a click on a widget's view. Every bundled
 * widget, in each family it supports and in both light and dark, must yield its kind's link. A
 * hand-built tree shows that the outermost link is taken first and that a view without one yields
 * none.
 */
#include <gtest/gtest.h>

#include "desktop/WidgetLink.h"
#include "extension/OlveroWidgetsBundle.h"
#include "platform/views/ViewBuilder.h"

namespace olvero {
namespace {

TEST(WidgetLinkTest, EachWidgetOpensItsDeepLinkInEverySizeAndScheme) {
  const TimelineProviderContext context;
  for (const WidgetConfiguration& widget : OlveroWidgetsBundle{}.body()) {
    // Any kind other than RemindersWidget is expected to open the suggestions link.
    const std::string expected =
        widget.kind == "RemindersWidget" ? "olvero://widget/reminders" : "olvero://widget/suggestions";
    for (const WidgetFamily family : widget.supportedFamilies) {
      for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        SCOPED_TRACE(widget.kind + " " + std::string(toString(family)) + " " + std::string(toString(scheme)));
        TimelineProviderContext request = context;
        request.family = family;
        const View view = widget.content(widget.placeholder(request), {.colorScheme = scheme, .widgetFamily = family});
        EXPECT_EQ(widgetLink(view), expected);
      }
    }
  }
}

TEST(WidgetLinkTest, FindsTheFirstLinkOutermostFirstAndNothingWithout) {
  const URL inner = *URL::fromString("olvero://inner");
  const URL outer = *URL::fromString("olvero://outer");
  const View rows = VStack({}, {Text(std::string("a")), Text(std::string("b")).widgetURL(inner)});
  EXPECT_EQ(widgetLink(rows), "olvero://inner");
  // The rows, whose inner text carries a link, are wrapped in a stack with its own link, and the
  // outer link is the one returned.
  EXPECT_EQ(widgetLink(HStack({}, {rows}).widgetURL(outer)), "olvero://outer");
  EXPECT_EQ(widgetLink(VStack({}, {Text(std::string("no link")), Spacer()})), std::nullopt);
}

}  // namespace
}  // namespace olvero
