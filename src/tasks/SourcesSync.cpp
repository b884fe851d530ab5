/*
 * Builds the day's reminders document from every configured source. Each source is read in turn:
 * eds sources go through the passed reader, and file sources go through readFileSource. The
 * source's tasks are kept with its name and undated setting, and its errors go into a SourceState.
 * When lastGood is given, it keeps each eds source's tasks from its last clean read. After
 * remindersDocument builds the items, each state counts the items whose id starts with its
 * source's name.
 */
#include "tasks/SourcesSync.h"

#include "payloads/WidgetRemindersPayloadJson.h"
#include "tasks/RemindersDocument.h"

namespace olvero {

SyncResult syncSources(const SourcesConfig& config, const UserZone& zone, Date now, const ReminderFormats& formats,
                       const EdsSourceReader& eds, LastGoodTasks* lastGood) {
  SyncResult result;
  std::vector<SourceTasks> all;
  for (const SourceConfig& source : config.sources) {
    SourceRead read;
    if (source.type == SourceType::eds) {
      // An empty reader gives an error and no tasks, so the last good tasks below can still stand
      // in.
      read = eds ? eds(source, zone, now) : SourceRead{{}, {"Evolution Data Server cannot be reached"}};
      if (lastGood != nullptr) {
        if (read.errors.empty()) {
          lastGood->sources[source.name] = read.tasks;
        } else if (read.tasks.empty()) {
          // A source that never read well has no entry yet; operator[] then inserts an empty one,
          // so it still gives no tasks.
          read.tasks = lastGood->sources[source.name];
        }
      }
    } else {
      read = readFileSource(source, zone, now, lastGood ? &lastGood->files : nullptr);
    }
    SourceTasks tasks{.name = source.name, .includeUndated = source.includeUndated, .tasks = std::move(read.tasks)};
    result.sources.push_back({.name = source.name, .type = source.type, .errors = std::move(read.errors)});
    all.push_back(std::move(tasks));
  }
  const WidgetRemindersPayload document = remindersDocument(all, zone, now, formats);
  // Each reminder's id begins with its source's name and a colon, which names cannot hold.
  for (SourceState& source : result.sources) {
    const std::string prefix = source.name + ":";
    // The bool adds 0 or 1 for each item.
    for (const WidgetReminderItem& item : document.reminders) source.tasks += item.id.starts_with(prefix);
  }
  result.document = encodeRemindersPayload(document);
  return result;
}

}  // namespace olvero
