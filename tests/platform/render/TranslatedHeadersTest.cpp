#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "extension/OlveroWidgetsBundle.h"
#include "platform/layout/WidgetCanvas.h"
#include "platform/render/PangoTextMeasurer.h"
#include "support/ShippedCatalog.h"

namespace olvero {
namespace {

using testing::shippedCatalog;

// A widget's header holds its title and "Today" or the count on one line in every translation
// and size, the small one included: a translation that wraps there is too long for the widget.
// (The keys themselves are not translations: "Actions for you" wraps in the small size.)
TEST(TranslatedHeaders, FitOnOneLineInEverySize) {
  for (const char* language : {"ar", "de", "es", "fr", "ja", "ru"}) {
    const LocalizationTable table = shippedCatalog(language);
    const Locale locale(language);
    for (const WidgetConfiguration& widget : OlveroWidgetsBundle{}.body()) {
      for (const WidgetFamily family : widget.supportedFamilies) {
        const EnvironmentValues environment{.colorScheme = ColorScheme::light,
                                            .widgetFamily = family,
                                            .locale = locale,
                                            .layoutDirection = layoutDirection(locale)};
        const View view = widget.content(widget.placeholder(TimelineProviderContext{}), environment);
        PangoTextMeasurer measurer(environment.layoutDirection);
        const WidgetLayout laidOut = layoutWidget(view, {environment, 2, table}, measurer);
        // padding › VStack › the header's HStack.
        const LayoutNode& header = laidOut.content.children.front().children.front();
        for (const LayoutNode& child : header.children) {
          const auto* text = std::get_if<item::Text>(&child.item);
          if (!text) continue;
          const TextMeasurement line =
              measurer.measure(text->text, text->font, std::numeric_limits<double>::infinity(), std::nullopt);
          EXPECT_EQ(child.frame.size, line.size) << language << ", " << widget.kind << ", " << toString(family)
                                                 << ": \"" << text->text << "\" does not fit on one line";
        }
      }
    }
  }
}

}  // namespace
}  // namespace olvero
