#include "platform/defaults/UserDefaults.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/defaults/SqliteFailure.h"
#include "platform/defaults/SqliteStatement.h"
#include "platform/defaults/StoreDatabase.h"
#include "platform/defaults/StoreOwnership.h"
#include "platform/defaults/ValueFingerprint.h"

namespace olvero {
namespace {

using Cause = StoreFailure::Cause;

// Blobs up to this size come with their row; a larger one is read from the table into the
// caller's buffer directly, so that it is held once rather than in SQLite's buffer and ours.
constexpr std::size_t kReadWithRowBytes = std::size_t{1} << 20;

// A blob of at most ?2 bytes under the key: the common case, a document of ordinary size,
// read with its row. SQLite takes a blob's length from the record header without reading the
// blob, and the kind is tested first, so that a long text is not read to count its characters.
constexpr std::string_view kSelectSmallBlob =
    "SELECT value FROM user_defaults WHERE key = ?1 AND typeof(value) = 'blob' AND length(value) <= ?2";
// Any other blob under the key: its row's id and length, to read it in place when it is not
// too large.
constexpr std::string_view kSelectBlobSize =
    "SELECT rowid, length(value) FROM user_defaults WHERE key = ?1 AND typeof(value) = 'blob'";
// The key's row, its kind, and its value when it is a number; blobs and texts are measured and
// read through the row's id.
constexpr std::string_view kSelectAnyValue =
    "SELECT rowid, typeof(value), CASE WHEN typeof(value) IN ('integer', 'real') THEN value END "
    "FROM user_defaults WHERE key = ?1";

sqlite3_int64 boundFor(std::size_t maxBytes) {
  return static_cast<sqlite3_int64>(std::min<std::uint64_t>(maxBytes, std::numeric_limits<sqlite3_int64>::max()));
}

// The bytes of the blob in `column`, with `slack` spare capacity. Nothing if SQLite ran
// out of memory making them.
std::optional<std::string> columnBytes(sqlite3_stmt* statement, int column, std::size_t slack) {
  const void* bytes = sqlite3_column_blob(statement, column);
  // The call answers null for an empty value as well as for a lack of memory.
  if (bytes == nullptr && sqlite3_errcode(sqlite3_db_handle(statement)) == SQLITE_NOMEM) {
    return std::nullopt;
  }
  const auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement, column));
  std::string result;
  result.reserve(size + slack);
  if (size > 0) result.assign(static_cast<const char*>(bytes), size);
  return result;
}

struct CloseBlob {
  void operator()(sqlite3_blob* blob) const { static_cast<void>(sqlite3_blob_close(blob)); }
};

// The blob or text of the row `rowid`, read in place, or why not: larger than `maxBytes`
// (measured, not read), or a failure of SQLite's. Called while the statement that found the
// row is still open, so that it reads the same committed version.
std::variant<std::string, StoreFailure> readInPlace(sqlite3* db, sqlite3_int64 rowid, std::size_t maxBytes,
                                                    std::size_t slack) {
  sqlite3_blob* opened = nullptr;
  const int status = sqlite3_blob_open(db, "main", "user_defaults", "value", rowid, 0, &opened);
  const std::unique_ptr<sqlite3_blob, CloseBlob> blob(opened);
  if (status != SQLITE_OK) return sqliteFailure(db, status);
  const auto size = static_cast<std::size_t>(sqlite3_blob_bytes(blob.get()));
  if (size > maxBytes) return StoreFailure{Cause::tooLarge, {}, size};
  std::string bytes;
  bytes.reserve(size + slack);
  bytes.resize(size);
  if (const int read = sqlite3_blob_read(blob.get(), bytes.data(), static_cast<int>(size), 0); read != SQLITE_OK) {
    return sqliteFailure(db, read);
  }
  return bytes;
}

std::string decimalText(double number) {
  char buffer[32];
  // The shortest text that reads back as the same double.
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, number);
  if (error != std::errc{}) return {};
  return std::string(buffer, end);
}

// A fingerprint streams the value through this much memory at a time: a few pages, a multiple
// of 8 bytes as the hash wants.
constexpr std::size_t kFingerprintChunk = std::size_t{64} * 1024;

DatabaseHandle openReadOnly(const std::filesystem::path& file, int& status,
                            std::chrono::milliseconds busyTimeout = kStoreBusyTimeout) {
  sqlite3* connection = nullptr;
  // Read-only, so that a missing file stays missing and a reader can never change the schema.
  // No pragmas: the journal mode is the writer's and lives in the file itself.
  status = sqlite3_open_v2(sqliteFileName(file).c_str(), &connection, SQLITE_OPEN_READONLY, nullptr);
  // SQLite hands out a connection even when opening fails, and it must be closed either way.
  DatabaseHandle db(connection);
  if (status == SQLITE_OK) status = sqlite3_busy_timeout(db.get(), static_cast<int>(busyTimeout.count()));
  return db;
}

}  // namespace

void CloseDatabase::operator()(sqlite3* db) const {
  if (sqlite3_close(db) != SQLITE_OK) {
    std::fprintf(stderr, "defaults store: a statement outlived its database connection (%s)\n", sqlite3_errmsg(db));
    std::abort();
  }
}

std::string_view toString(ValueKind kind) {
  switch (kind) {
    case ValueKind::data: return "data";
    case ValueKind::string: return "string";
    case ValueKind::integer: return "integer";
    case ValueKind::real: return "real";
  }
  return "unknown";
}

std::optional<UserDefaults> UserDefaults::open(std::string_view suite, const DefaultsLocation& location,
                                               std::chrono::milliseconds busyTimeout) {
  const auto file = location.databaseFor(suite);
  if (!file) return std::nullopt;
  int status = SQLITE_OK;
  DatabaseHandle db = openReadOnly(*file, status, busyTimeout);
  if (status != SQLITE_OK) return std::nullopt;
  return UserDefaults(std::move(db));
}

std::variant<UserDefaults, StoreFailure> UserDefaults::openExplained(std::string_view suite,
                                                                     const DefaultsLocation& location) {
  const auto file = location.databaseFor(suite);
  if (!file) return StoreFailure{Cause::noStore, "there is nowhere to look for it"};
  struct stat status {};
  if (::stat(file->c_str(), &status) != 0) {
    if (errno == ENOENT) return StoreFailure{Cause::noStore, {}};
    return StoreFailure{Cause::cannotOpen, std::strerror(errno)};
  }
  if (S_ISDIR(status.st_mode)) return StoreFailure{Cause::cannotOpen, "it is a directory"};
  int opened = SQLITE_OK;
  DatabaseHandle db = openReadOnly(*file, opened);
  if (opened != SQLITE_OK) return sqliteFailure(db.get(), opened);
  if (auto failure = notAStore(db.get())) return std::move(*failure);
  return UserDefaults(std::move(db));
}

std::optional<Data> UserDefaults::dataForKey(std::string_view key, std::size_t slack, std::size_t maxBytes) const {
  // A text under the key is not data, even when its bytes would do: the platform's
  // dataForKey: answers nil for a string value.
  {
    SqliteStatement statement(db_.get(), kSelectSmallBlob);
    if (statement.status() != SQLITE_OK) return std::nullopt;
    if (statement.bindText(1, key) != SQLITE_OK) return std::nullopt;
    if (sqlite3_bind_int64(statement.get(), 2, boundFor(std::min(maxBytes, kReadWithRowBytes))) != SQLITE_OK) {
      return std::nullopt;
    }
    const int status = statement.step();
    if (status == SQLITE_ROW) return columnBytes(statement.get(), 0, slack);
    // SQLITE_DONE: no blob that small under the key; anything else is a failed read.
    if (status != SQLITE_DONE || maxBytes <= kReadWithRowBytes) return std::nullopt;
  }
  SqliteStatement statement(db_.get(), kSelectBlobSize);
  if (statement.status() != SQLITE_OK) return std::nullopt;
  if (statement.bindText(1, key) != SQLITE_OK) return std::nullopt;
  if (statement.step() != SQLITE_ROW) return std::nullopt;
  if (static_cast<std::uint64_t>(sqlite3_column_int64(statement.get(), 1)) > maxBytes) return std::nullopt;
  auto bytes = readInPlace(db_.get(), sqlite3_column_int64(statement.get(), 0), maxBytes, slack);
  if (auto* read = std::get_if<std::string>(&bytes)) return std::move(*read);
  return std::nullopt;
}

std::optional<StoredValue> UserDefaults::valueForKey(std::string_view key) const {
  auto value = readValue(key, kUnboundedValue);
  if (auto* read = std::get_if<StoredValue>(&value)) return std::move(*read);
  return std::nullopt;
}

std::variant<SqliteStatement, StoreFailure> UserDefaults::findRow(std::string_view key) const {
  SqliteStatement statement(db_.get(), kSelectAnyValue);
  if (statement.status() != SQLITE_OK) return sqliteFailure(db_.get(), statement.status());
  if (const int bound = statement.bindText(1, key); bound != SQLITE_OK) return sqliteFailure(db_.get(), bound);
  const int stepped = statement.step();
  if (stepped == SQLITE_DONE) return StoreFailure{Cause::missingKey, {}};
  if (stepped != SQLITE_ROW) return sqliteFailure(db_.get(), stepped);
  return statement;
}

std::variant<StoredValue, StoreFailure> UserDefaults::readValue(std::string_view key, std::size_t maxBytes) const {
  auto found = findRow(key);
  if (auto* failure = std::get_if<StoreFailure>(&found)) return std::move(*failure);
  sqlite3_stmt* row = std::get<SqliteStatement>(found).get();
  const std::string_view kind = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
  if (kind == "integer") return StoredValue{ValueKind::integer, std::to_string(sqlite3_column_int64(row, 2))};
  if (kind == "real") return StoredValue{ValueKind::real, decimalText(sqlite3_column_double(row, 2))};
  auto bytes = readInPlace(db_.get(), sqlite3_column_int64(row, 0), maxBytes, 0);
  if (auto* failure = std::get_if<StoreFailure>(&bytes)) return std::move(*failure);
  return StoredValue{kind == "blob" ? ValueKind::data : ValueKind::string, std::move(std::get<std::string>(bytes))};
}

std::variant<ValueFingerprint, StoreFailure> UserDefaults::fingerprint(std::string_view key) const {
  auto found = findRow(key);
  if (auto* failure = std::get_if<StoreFailure>(&found)) return std::move(*failure);
  sqlite3_stmt* row = std::get<SqliteStatement>(found).get();
  const std::string_view kind = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
  StreamHash hash;
  if (kind == "integer" || kind == "real") {
    const std::string text =
        kind == "integer" ? std::to_string(sqlite3_column_int64(row, 2)) : decimalText(sqlite3_column_double(row, 2));
    hash.add(text);
    return ValueFingerprint{kind == "integer" ? ValueKind::integer : ValueKind::real, text.size(), hash.value()};
  }
  // Read in place while the statement that found the row is open: the same committed version.
  sqlite3_blob* opened = nullptr;
  const int status =
      sqlite3_blob_open(db_.get(), "main", "user_defaults", "value", sqlite3_column_int64(row, 0), 0, &opened);
  const std::unique_ptr<sqlite3_blob, CloseBlob> blob(opened);
  if (status != SQLITE_OK) return sqliteFailure(db_.get(), status);
  const auto size = static_cast<std::size_t>(sqlite3_blob_bytes(blob.get()));
  std::string buffer(std::min(size, kFingerprintChunk), '\0');
  for (std::size_t at = 0; at < size;) {
    const std::size_t piece = std::min(size - at, kFingerprintChunk);
    if (const int read = sqlite3_blob_read(blob.get(), buffer.data(), static_cast<int>(piece), static_cast<int>(at));
        read != SQLITE_OK) {
      return sqliteFailure(db_.get(), read);
    }
    hash.add(std::string_view(buffer.data(), piece));
    at += piece;
  }
  return ValueFingerprint{kind == "blob" ? ValueKind::data : ValueKind::string, size, hash.value()};
}

bool UserDefaults::isBusy() const {
  // Preparing reads the schema, which takes the read lock a document's read would.
  SqliteStatement statement(db_.get(), "SELECT 1 FROM user_defaults LIMIT 1");
  int status = statement.status();
  if (status == SQLITE_OK) status = statement.step();
  if (status == SQLITE_ROW || status == SQLITE_DONE) return false;
  return sqliteFailure(db_.get(), status).cause == Cause::busy;
}

}  // namespace olvero
