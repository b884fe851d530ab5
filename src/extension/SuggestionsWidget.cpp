#include "extension/SuggestionsWidget.h"

#include "platform/widgets/StaticConfiguration.h"
#include "suggestions/SuggestionsEntryJson.h"
#include "suggestions/SuggestionsProvider.h"

namespace olvero {

WidgetConfiguration SuggestionsWidget::body() const {
  return StaticConfiguration(kind, SuggestionsProvider{})
      .configurationDisplayName("Suggestions")
      .description("See AI-suggested actions at a glance.")
      .supportedFamilies({WidgetFamily::systemSmall, WidgetFamily::systemMedium, WidgetFamily::systemLarge});
}

}  // namespace olvero
