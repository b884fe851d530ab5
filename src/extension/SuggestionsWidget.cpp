/*
 * Builds the Suggestions widget's configuration in the same shape as the Reminders one, with
 * SuggestionsProvider's entries drawn over a WidgetGradientBackground, offered in small, medium
 * and large.
 */
#include "extension/SuggestionsWidget.h"

#include "platform/views/ViewBuilder.h"
#include "platform/widgets/StaticConfiguration.h"
#include "styling/WidgetGradientBackground.h"
#include "suggestions/SuggestionsEntryJson.h"
#include "suggestions/SuggestionsProvider.h"
#include "suggestions/SuggestionsWidgetEntryView.h"

namespace olvero {

WidgetConfiguration SuggestionsWidget::body() const {
  return StaticConfiguration(kind, SuggestionsProvider{},
                             [](const SuggestionsEntry& entry, const EnvironmentValues& environment) {
                               // The view and its gradient background are both built from the
                               // environment that comes with each entry.
                               return SuggestionsWidgetEntryView{.entry = entry}
                                   .body(environment)
                                   .containerBackground(ContainerBackgroundPlacement::widget, Alignment::center,
                                                        WidgetGradientBackground{}.body(environment));
                             })
      .configurationDisplayName("Suggestions")
      .description("See AI-suggested actions at a glance.")
      .supportedFamilies({WidgetFamily::systemSmall, WidgetFamily::systemMedium, WidgetFamily::systemLarge});
}

}  // namespace olvero
