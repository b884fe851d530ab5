#pragma once

#include <functional>
#include <optional>

#include "payloads/WidgetRemindersPayload.h"
#include "platform/widgets/Timeline.h"
#include "platform/widgets/TimelineProviderContext.h"
#include "reminders/RemindersEntry.h"

namespace olvero {

// The reminders widget's provider. It keeps nothing: every request reads the store afresh.
struct RemindersProvider {
  using Entry = RemindersEntry;

  Entry placeholder(const TimelineProviderContext& context) const;
  void getSnapshot(const TimelineProviderContext& context, const std::function<void(Entry)>& completion) const;
  void getTimeline(const TimelineProviderContext& context,
                   const std::function<void(Timeline<Entry>)>& completion) const;

  // The live entry for the context's size.
  Entry makeEntry(const TimelineProviderContext& context) const;
};

// The entry for a payload as read (nothing when there was none to read), at `now`.
RemindersEntry remindersEntry(const std::optional<WidgetRemindersPayload>& payload, WidgetFamily family, Date now);

// When the host should ask again: half an hour on, or the end of the day if that comes first.
Date remindersReloadDate(Date now);

const std::vector<WidgetReminderItem>& sampleReminders();

}  // namespace olvero
