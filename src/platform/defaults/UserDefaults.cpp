#include "platform/defaults/UserDefaults.h"

#include <sqlite3.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "platform/defaults/SqliteStatement.h"
#include "platform/defaults/StoreDatabase.h"

namespace olvero {
namespace {

// Looks `key` up and hands the statement, stepped onto its value, to `take`. Nothing when the
// key is missing or anything stops the read; the caller cannot tell which, by design.
template <typename Take>
auto lookUp(sqlite3* db, std::string_view key, Take take) -> decltype(take(nullptr)) {
  SqliteStatement statement(db, kSelectValue);
  if (statement.status() != SQLITE_OK) return std::nullopt;
  if (statement.bindText(1, key) != SQLITE_OK) return std::nullopt;
  // SQLITE_DONE is a missing key; anything else but a row is a failed read.
  if (statement.step() != SQLITE_ROW) return std::nullopt;
  return take(statement.get());
}

// The bytes of the text or blob in the first column, with `slack` spare capacity. Nothing if
// SQLite ran out of memory making them.
std::optional<std::string> columnBytes(sqlite3_stmt* statement, bool asBlob, std::size_t slack) {
  const void* bytes =
      asBlob ? sqlite3_column_blob(statement, 0) : static_cast<const void*>(sqlite3_column_text(statement, 0));
  // Both calls answer null for an empty value as well as for a lack of memory.
  if (bytes == nullptr && sqlite3_errcode(sqlite3_db_handle(statement)) == SQLITE_NOMEM) {
    return std::nullopt;
  }
  const auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement, 0));
  std::string result;
  result.reserve(size + slack);
  if (size > 0) result.assign(static_cast<const char*>(bytes), size);
  return result;
}

std::string decimalText(double number) {
  char buffer[32];
  // The shortest text that reads back as the same double.
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, number);
  if (error != std::errc{}) return {};
  return std::string(buffer, end);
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

std::optional<UserDefaults> UserDefaults::open(std::string_view suite, const DefaultsLocation& location) {
  const auto file = location.databaseFor(suite);
  if (!file) return std::nullopt;
  sqlite3* connection = nullptr;
  // Read-only, so that a missing file stays missing and a reader can never change the schema.
  // No pragmas: the journal mode is the writer's and lives in the file itself.
  const int status = sqlite3_open_v2(sqliteFileName(*file).c_str(), &connection, SQLITE_OPEN_READONLY, nullptr);
  // SQLite hands out a connection even when opening fails, and it must be closed either way.
  DatabaseHandle db(connection);
  if (status != SQLITE_OK) return std::nullopt;
  if (sqlite3_busy_timeout(db.get(), static_cast<int>(kStoreBusyTimeout.count())) != SQLITE_OK) {
    return std::nullopt;
  }
  return UserDefaults(std::move(db));
}

std::optional<Data> UserDefaults::dataForKey(std::string_view key, std::size_t slack) const {
  return lookUp(db_.get(), key, [slack](sqlite3_stmt* statement) -> std::optional<Data> {
    // A text under the key is not data, even when its bytes would do: the platform's
    // dataForKey: answers nil for a string value.
    if (sqlite3_column_type(statement, 0) != SQLITE_BLOB) return std::nullopt;
    return columnBytes(statement, true, slack);
  });
}

std::optional<StoredValue> UserDefaults::valueForKey(std::string_view key) const {
  return lookUp(db_.get(), key, [](sqlite3_stmt* statement) -> std::optional<StoredValue> {
    switch (sqlite3_column_type(statement, 0)) {
      case SQLITE_BLOB:
        if (auto bytes = columnBytes(statement, true, 0)) return StoredValue{ValueKind::data, std::move(*bytes)};
        return std::nullopt;
      case SQLITE_TEXT:
        if (auto text = columnBytes(statement, false, 0)) return StoredValue{ValueKind::string, std::move(*text)};
        return std::nullopt;
      case SQLITE_INTEGER: return StoredValue{ValueKind::integer, std::to_string(sqlite3_column_int64(statement, 0))};
      case SQLITE_FLOAT: return StoredValue{ValueKind::real, decimalText(sqlite3_column_double(statement, 0))};
      default: return std::nullopt;
    }
  });
}

}  // namespace olvero
