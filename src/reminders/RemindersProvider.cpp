#include "reminders/RemindersProvider.h"

#include <algorithm>

#include "payloads/PayloadStore.h"
#include "payloads/SizeLimit.h"
#include "platform/dates/Calendar.h"

namespace olvero {
namespace {

constexpr std::chrono::seconds kHalfHour{1800};
// The end of the day is its start plus a fixed day of seconds, not the next midnight:
// on a day when the clocks change the two differ by the change.
constexpr std::chrono::seconds kDay{86'400};
// The placeholder promises more than it lists, so the overflow line shows in the gallery.
constexpr std::int64_t kPlaceholderTotal = 7;

}  // namespace

const std::vector<WidgetReminderItem>& sampleReminders() {
  static const std::vector<WidgetReminderItem> samples = {
      {"1", "Check emails", "Work", "4A90D9", "9:00 AM", false},
      {"2", "Team standup", "Meetings", "D94A4A", "10:00 AM", false},
      {"3", "Review PR", "Code", "4AD97A", "2:00 PM", false},
  };
  return samples;
}

namespace {

// One reminder of the document, in order, into the entry: the open ones are counted and the
// first `limit` of them kept.
void take(RemindersEntry& entry, const WidgetReminderItem& item, std::size_t limit) {
  if (item.isCompleted) return;
  if (entry.reminders.size() < limit) entry.reminders.push_back(item);
  ++entry.total;
}

}  // namespace

RemindersEntry remindersEntry(const std::optional<WidgetRemindersPayload>& payload, WidgetFamily family, Date now) {
  RemindersEntry entry{.date = now};
  if (!payload) return entry;
  const std::size_t limit = sizeLimit(family);
  for (const WidgetReminderItem& item : payload->reminders) take(entry, item, limit);
  return entry;
}

Date remindersReloadDate(Date now) {
  const Date dayEnd = addingTimeInterval(Calendar::current().startOfDay(now), kDay);
  const Date halfHourMark = addingTimeInterval(now, kHalfHour);
  // On a day the clocks go back, the day end comes before midnight, so late in the evening it
  // lies in the past; asking the host to reload then would have it ask again at once, over and
  // over until midnight. The half-hour mark holds instead.
  if (dayEnd <= now) return halfHourMark;
  return halfHourMark < dayEnd ? halfHourMark : dayEnd;
}

RemindersEntry RemindersProvider::placeholder(const TimelineProviderContext& context) const {
  return {.date = context.now(), .reminders = sampleReminders(), .total = kPlaceholderTotal, .isPlaceholder = true};
}

RemindersEntry RemindersProvider::makeEntry(const TimelineProviderContext& context) const {
  // The entry is made as the document is read, by the rules of remindersEntry: only the
  // reminders it shows are kept, whatever the document's length.
  RemindersEntry entry;
  const std::size_t limit = sizeLimit(context.family);
  const bool read = loadRemindersPayload(context.defaults, [&](const WidgetReminderItem& item) {
                      take(entry, item, limit);
                    }).has_value();
  if (!read) entry = RemindersEntry{};
  entry.date = context.now();
  return entry;
}

void RemindersProvider::getSnapshot(const TimelineProviderContext& context,
                                    const std::function<void(Entry)>& completion) const {
  completion(makeEntry(context));
}

void RemindersProvider::getTimeline(const TimelineProviderContext& context,
                                    const std::function<void(Timeline<Entry>)>& completion) const {
  Entry entry = makeEntry(context);
  const Date reload = remindersReloadDate(entry.date);
  completion(Timeline<Entry>{.entries = {std::move(entry)}, .policy = TimelineReloadPolicy::after(reload)});
}

}  // namespace olvero
