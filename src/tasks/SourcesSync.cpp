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
      read = eds ? eds(source, zone, now) : SourceRead{{}, {"Evolution Data Server cannot be reached"}};
      if (lastGood != nullptr) {
        if (read.errors.empty()) {
          lastGood->sources[source.name] = read.tasks;
        } else if (read.tasks.empty()) {
          read.tasks = lastGood->sources[source.name];
        }
      }
    } else {
      read = readFileSource(source, zone, now, lastGood ? &lastGood->files : nullptr);
    }
    SourceTasks tasks{.name = source.name, .includeUndated = source.includeUndated, .tasks = std::move(read.tasks)};
    const auto today = remindersDocument({tasks}, zone, now, formats).total;
    result.sources.push_back({.name = source.name,
                              .type = source.type,
                              .errors = std::move(read.errors),
                              .tasks = static_cast<std::size_t>(today)});
    all.push_back(std::move(tasks));
  }
  result.document = encodeRemindersPayload(remindersDocument(all, zone, now, formats));
  return result;
}

}  // namespace olvero
