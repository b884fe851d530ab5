#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "platform/defaults/SqliteStatement.h"
#include "platform/defaults/StoreDatabase.h"
#include "platform/defaults/StoreOwnership.h"
#include "platform/defaults/UserDefaults.h"

namespace olvero {
namespace {

using Error = DefaultsWriter::Error;

// SQLite's message for the connection's last failure; the status's generic text when there is
// no connection to ask (opening ran out of memory).
std::string causeOf(sqlite3* db, int status) { return db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(status); }

Error storeError(std::string_view doing, const std::filesystem::path& file, sqlite3* db, int status) {
  if ((status & 0xff) == SQLITE_NOTADB) return Error("store " + file.string() + " is not a database");
  if ((status & 0xff) == SQLITE_BUSY || (status & 0xff) == SQLITE_LOCKED) {
    return Error("cannot " + std::string(doing) + " store " + file.string() + ": another process holds it locked (" +
                 causeOf(db, status) + ")");
  }
  return Error("cannot " + std::string(doing) + " store " + file.string() + ": " + causeOf(db, status));
}

bool isFolder(const std::filesystem::path& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool isEmptyFile(const std::filesystem::path& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_size == 0;
}

// Makes the missing folders above `file` readable by its owner only, as the XDG base directory
// rules ask of the folders a program creates for its data.
void createFoldersFor(const std::filesystem::path& file) {
  const auto folder = file.parent_path();
  if (folder.empty() || isFolder(folder)) return;
  std::filesystem::path prefix;
  for (const auto& part : folder) {
    prefix /= part;
    if (::mkdir(prefix.c_str(), 0700) == 0) continue;
    int error = errno;
    if (error == EEXIST) {
      if (isFolder(prefix)) continue;
      error = ENOTDIR;
    }
    throw Error("cannot open store " + file.string() + ": cannot create folder " + prefix.string() + ": " +
                std::generic_category().message(error));
  }
}

// Runs a statement that answers at most one row, and gives that row's first column as text.
std::string runForText(sqlite3* db, const std::filesystem::path& file, std::string_view sql) {
  SqliteStatement statement(db, sql);
  if (statement.status() != SQLITE_OK) throw storeError("open", file, db, statement.status());
  const int status = statement.step();
  if (status == SQLITE_DONE) return {};
  if (status != SQLITE_ROW) throw storeError("open", file, db, status);
  const unsigned char* text = sqlite3_column_text(statement.get(), 0);
  return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

// A store file this writer made: removed again, with its journal files, unless it was set up
// whole. A name already taken (even by an empty file) is not claimed and is left alone.
class NewStore {
 public:
  explicit NewStore(const std::filesystem::path& file) : file_(file) {
    // The permissions SQLite gives the files it makes.
    const int made = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (made < 0) {
      if (errno != EEXIST) {
        throw Error("cannot open store " + file.string() + ": " + std::generic_category().message(errno));
      }
      return;
    }
    ::close(made);
    claimed_ = true;
  }
  NewStore(const NewStore&) = delete;
  NewStore& operator=(const NewStore&) = delete;
  ~NewStore() {
    if (!claimed_ || kept_) return;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) ::unlink((file_.string() + suffix).c_str());
  }

  bool claimed() const { return claimed_; }
  void keep() { kept_ = true; }

 private:
  std::filesystem::path file_;
  bool claimed_ = false;
  bool kept_ = false;
};

// Throws unless the existing `file` is a store: marked as one, or made before the mark with
// exactly the one values table. Looks through a read-only connection, so that a file that is
// not a store is left exactly as it was. Whether the store carries the mark already.
bool requireStore(const std::filesystem::path& file) {
  if (isFolder(file)) throw Error("cannot open store " + file.string() + ": it is a directory");
  sqlite3* connection = nullptr;
  const int status = sqlite3_open_v2(sqliteFileName(file).c_str(), &connection, SQLITE_OPEN_READONLY, nullptr);
  DatabaseHandle db(connection);
  if (status != SQLITE_OK) throw storeError("open", file, db.get(), status);
  if (const int timeoutStatus = sqlite3_busy_timeout(db.get(), static_cast<int>(kStoreBusyTimeout.count()));
      timeoutStatus != SQLITE_OK) {
    throw storeError("open", file, db.get(), timeoutStatus);
  }
  if (const auto failure = notAStore(db.get())) {
    using Cause = StoreFailure::Cause;
    switch (failure->cause) {
      case Cause::notOurs:
        throw Error("store " + file.string() + " is not a store of this tool (" + failure->detail +
                    "): another program's database is left as it is");
      case Cause::notADatabase: throw Error("store " + file.string() + " is not a database");
      case Cause::busy:
        throw Error("cannot open store " + file.string() + ": another process holds it locked (" + failure->detail +
                    ")");
      default: throw Error("cannot open store " + file.string() + ": " + failure->detail);
    }
  }
  return runForText(db.get(), file, "PRAGMA application_id") == std::to_string(kStoreApplicationId);
}

void replaceValue(sqlite3* db, const std::filesystem::path& file, std::string_view key, std::string_view bytes,
                  bool asBlob) {
  // One statement in autocommit mode is one transaction: readers see the old value or the new
  // one, and a failure anywhere rolls the whole of it back.
  SqliteStatement statement(db, kReplaceValue);
  int status = statement.status();
  if (status == SQLITE_OK) status = statement.bindText(1, key);
  if (status == SQLITE_OK) status = asBlob ? statement.bindBlob(2, bytes) : statement.bindText(2, bytes);
  if (status == SQLITE_OK) status = statement.step();
  if (status != SQLITE_DONE) throw storeError("write", file, db, status);
}

}  // namespace

DefaultsWriter DefaultsWriter::open(std::string_view suite, const DefaultsLocation& location) {
  const auto file = location.databaseFor(suite);
  if (!file) {
    if (!location.file && location.dataHome.empty()) {
      throw Error("cannot open store of suite '" + std::string(suite) + "'" +
                  ": neither XDG_DATA_HOME nor HOME names an absolute folder");
    }
    throw Error("cannot open store of suite '" + std::string(suite) + "': the suite is not a plain folder name");
  }
  createFoldersFor(*file);

  // Claiming the name first tells a store made now, which is ours to set up (and to remove
  // again if that fails), from a file that was there, which must prove to be a store.
  NewStore made(*file);
  // An empty file is an empty database to SQLite, and what a creation cut short by a kill
  // leaves behind: it is set up as a new store, though not removed again on failure.
  const bool fresh = made.claimed() || isEmptyFile(*file);
  const bool marked = !fresh && requireStore(*file);

  sqlite3* connection = nullptr;
  const int status = sqlite3_open_v2(sqliteFileName(*file).c_str(), &connection, SQLITE_OPEN_READWRITE, nullptr);
  DatabaseHandle db(connection);
  if (status != SQLITE_OK) throw storeError("open", *file, db.get(), status);
  // SQLite quietly falls back to reading when the file is write-protected; say so now rather
  // than at the first write.
  if (sqlite3_db_readonly(db.get(), "main") == 1) {
    throw Error("cannot open store " + file->string() + ": the file is read-only");
  }
  if (const int timeoutStatus = sqlite3_busy_timeout(db.get(), static_cast<int>(kStoreBusyTimeout.count()));
      timeoutStatus != SQLITE_OK) {
    throw storeError("open", *file, db.get(), timeoutStatus);
  }
  // The write-ahead log is what lets readers go on reading the old value while a new one is
  // written. The mode is kept in the file, so readers need not ask for it.
  if (const auto mode = runForText(db.get(), *file, "PRAGMA journal_mode = WAL"); mode != "wal") {
    throw Error("cannot open store " + file->string() + ": it cannot use a write-ahead log (journal mode " + mode +
                ")");
  }
  // With a write-ahead log, NORMAL keeps every commit whole; a power cut may only lose the
  // last few, as the platform's defaults, which flush lazily, may too. FULL would sync the disk
  // on every write.
  runForText(db.get(), *file, "PRAGMA synchronous = NORMAL");
  // The mark and, in a new file, the table, in one transaction: a store is either made whole
  // or not at all. A store made before the mark gets it here.
  if (!marked) {
    runForText(db.get(), *file, "BEGIN IMMEDIATE");
    runForText(db.get(), *file, "PRAGMA application_id = " + std::to_string(kStoreApplicationId));
    runForText(db.get(), *file, "PRAGMA user_version = " + std::to_string(kStoreSchemaVersion));
    if (fresh) runForText(db.get(), *file, kCreateValuesTable);
    runForText(db.get(), *file, "COMMIT");
  }
  made.keep();
  return DefaultsWriter(std::move(db), *file);
}

void DefaultsWriter::setData(std::string_view key, std::string_view bytes) {
  replaceValue(db_.get(), file_, key, bytes, true);
}

void DefaultsWriter::setString(std::string_view key, std::string_view text) {
  replaceValue(db_.get(), file_, key, text, false);
}

bool DefaultsWriter::removeObject(std::string_view key) {
  SqliteStatement statement(db_.get(), kRemoveValue);
  int status = statement.status();
  if (status == SQLITE_OK) status = statement.bindText(1, key);
  if (status == SQLITE_OK) status = statement.step();
  if (status != SQLITE_DONE) throw storeError("write", file_, db_.get(), status);
  return sqlite3_changes(db_.get()) > 0;
}

}  // namespace olvero
