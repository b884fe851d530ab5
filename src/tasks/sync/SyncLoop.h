#pragma once

#include "tasks/SyncModuleApi.h"

namespace olvero {

// The running `sync`: reads every source, publishes the document, then waits for events only
// (inotify on the files and folders and on sources.ini, a view per Evolution task list, one
// wall-clock timer at the next local midnight that also fires when the clock is set) and
// publishes again after each, until SIGINT or SIGTERM.
int runSyncLoop(const SyncSettings& settings, const SyncCallbacks& callbacks);

}  // namespace olvero
