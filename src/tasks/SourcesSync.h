#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tasks/FileSource.h"
#include "tasks/ReminderFormats.h"
#include "tasks/SyncModuleApi.h"

namespace olvero {

// How an eds source is read: the module passes Evolution Data Server's reader, tests a stand-in.
using EdsSourceReader = std::function<SourceRead(const SourceConfig& source, const UserZone& zone, Date now)>;

// What a running `sync` keeps from one read to the next: the tasks each file and each eds
// source gave when it last read well, given again while it fails.
struct LastGoodTasks {
  LastGoodFiles files{};
  std::map<std::string, std::vector<Task>> sources{};
};

// Reads every source of `config` and makes the day's document from all of them: a source that
// fails gives no tasks (or its last good ones), and its state says why; the others still give
// theirs. Each state counts the reminders its source alone gives today.
SyncResult syncSources(const SourcesConfig& config, const UserZone& zone, Date now, const ReminderFormats& formats,
                       const EdsSourceReader& eds, LastGoodTasks* lastGood = nullptr);

}  // namespace olvero
