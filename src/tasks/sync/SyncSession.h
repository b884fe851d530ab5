#pragma once

#include "tasks/LocaleReminderFormats.h"
#include "tasks/SourcesFile.h"
#include "tasks/SourcesSync.h"
#include "tasks/SyncModuleApi.h"

namespace olvero {

// What one `sync` or `sources list` works with: the user's zone, the clock, the locale's
// formats and the sources, made once from the settings.
struct SyncSession {
  explicit SyncSession(const SyncSettings& given);

  // The time now on the session's clock: the system's, or one started at --now that runs on.
  Date now() const;
  // Reads sources.ini again (a running sync does when it changes) and every source.
  SyncResult read(const EdsSourceReader& eds, LastGoodTasks* lastGood);

  SyncSettings settings;
  UserZone zone;
  ReminderFormats formats;
  std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
};

}  // namespace olvero
