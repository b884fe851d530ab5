#include "extension/RemindersWidget.h"

#include "platform/widgets/StaticConfiguration.h"
#include "reminders/RemindersEntryJson.h"
#include "reminders/RemindersProvider.h"

namespace olvero {

WidgetConfiguration RemindersWidget::body() const {
  return StaticConfiguration(kind, RemindersProvider{})
      .configurationDisplayName("Reminders")
      .description("See today's reminders at a glance.")
      .supportedFamilies({WidgetFamily::systemSmall, WidgetFamily::systemMedium, WidgetFamily::systemLarge});
}

}  // namespace olvero
