#include "platform/defaults/StoreFailure.h"

#include <sqlite3.h>

#include <cstring>

#include "platform/defaults/SqliteFailure.h"

namespace olvero {

std::string_view toString(StoreFailure::Cause cause) {
  using Cause = StoreFailure::Cause;
  switch (cause) {
    case Cause::noStore: return "noStore";
    case Cause::cannotOpen: return "cannotOpen";
    case Cause::notADatabase: return "notADatabase";
    case Cause::notOurs: return "notOurs";
    case Cause::busy: return "busy";
    case Cause::missingKey: return "missingKey";
    case Cause::tooLarge: return "tooLarge";
    case Cause::readError: return "readError";
  }
  return "unknown";
}

StoreFailure sqliteFailure(sqlite3* db, int status) {
  using Cause = StoreFailure::Cause;
  // SQLite's message for the connection's last failure; the status's generic text when there
  // is no connection to ask.
  std::string detail = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(status);
  switch (status & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return {Cause::busy, std::move(detail)};
    case SQLITE_NOTADB: return {Cause::notADatabase, std::move(detail)};
    case SQLITE_CANTOPEN: {
      if (const int error = db != nullptr ? sqlite3_system_errno(db) : 0; error != 0) detail = std::strerror(error);
      return {Cause::cannotOpen, std::move(detail)};
    }
    case SQLITE_ERROR:
      // A database without the values table; SQLite says so only in words.
      if (detail.starts_with("no such table")) return {Cause::notOurs, std::move(detail)};
      return {Cause::readError, std::move(detail)};
    default: return {Cause::readError, std::move(detail)};
  }
}

}  // namespace olvero
