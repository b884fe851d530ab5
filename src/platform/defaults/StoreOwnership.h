#pragma once

#include <optional>

#include "platform/defaults/StoreFailure.h"

struct sqlite3;

namespace olvero {

// Whether the database open on `db` is a suite's store, which the writer may change: one marked
// with the store's application id (and a schema version this build knows), or one made before
// the mark, which holds the values table and its key's index and nothing else. Nothing when it
// is; otherwise why not (notOurs, with the reason), or the failure met while looking. Only
// reads.
std::optional<StoreFailure> notAStore(sqlite3* db);

}  // namespace olvero
