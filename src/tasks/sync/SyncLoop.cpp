#include "tasks/sync/SyncLoop.h"

namespace olvero {

int runSyncLoop(const SyncSettings&, const SyncCallbacks& callbacks) {
  callbacks.report("a running sync is not built yet: use sync --once");
  return 1;
}

}  // namespace olvero
