#pragma once

#include "platform/defaults/StoreFailure.h"

struct sqlite3;

namespace olvero {

// What SQLite's `status` on `db` means for a reader of a suite. A missing table is a database
// that is not a store; a lock held too long is busy.
StoreFailure sqliteFailure(sqlite3* db, int status);

}  // namespace olvero
