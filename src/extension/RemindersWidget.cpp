/*
 * Builds the Reminders widget's configuration: RemindersProvider supplies the entries,
 * RemindersWidgetEntryView draws each one over the window-background colour, and it is offered in
 * small, medium and large.
 */
#include "extension/RemindersWidget.h"

#include "platform/views/ViewBuilder.h"
#include "platform/widgets/StaticConfiguration.h"
#include "reminders/RemindersEntryJson.h"
#include "reminders/RemindersProvider.h"
#include "reminders/RemindersWidgetEntryView.h"

namespace olvero {

WidgetConfiguration RemindersWidget::body() const {
  return StaticConfiguration(kind, RemindersProvider{},
                             [](const RemindersEntry& entry, const EnvironmentValues& environment) {
                               // The view is built anew for each entry and environment, so nothing
                               // carries over from one render to the next.
                               return RemindersWidgetEntryView{.entry = entry}
                                   .body(environment)
                                   .containerBackground(ContainerBackgroundPlacement::widget, Alignment::center,
                                                        Color::windowBackground());
                             })
      .configurationDisplayName("Reminders")
      .description("See today's reminders at a glance.")
      .supportedFamilies({WidgetFamily::systemSmall, WidgetFamily::systemMedium, WidgetFamily::systemLarge});
}

}  // namespace olvero
