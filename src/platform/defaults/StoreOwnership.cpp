/*
 * Decides whether an open database is a suite's store by reading its header fields and, for an
 * unmarked file, its schema. oneRow runs a statement once and copies the two columns of its first
 * row as text. notAStore uses it first for the application id and user version, then for a summary
 * of sqlite_schema. A marked file is accepted unless its schema version is newer than this
 * build's; an unmarked one must match the values table and its automatic key index exactly.
 */
#include "platform/defaults/StoreOwnership.h"

#include <sqlite3.h>

#include <string>
#include <string_view>

#include "platform/defaults/SqliteFailure.h"
#include "platform/defaults/SqliteStatement.h"
#include "platform/defaults/StoreDatabase.h"

namespace olvero {
namespace {

using Cause = StoreFailure::Cause;

// The one row a statement answers, as text in each column, or the failure.
std::optional<StoreFailure> oneRow(sqlite3* db, std::string_view sql, std::string& first, std::string& second) {
  SqliteStatement statement(db, sql);
  if (statement.status() != SQLITE_OK) return sqliteFailure(db, statement.status());
  const int status = statement.step();
  if (status != SQLITE_ROW) return sqliteFailure(db, status);
  const auto text = [&](int column) {
    const unsigned char* value = sqlite3_column_text(statement.get(), column);
    return value != nullptr ? std::string(reinterpret_cast<const char*>(value)) : std::string();
  };
  first = text(0);
  second = text(1);
  return std::nullopt;
}

}  // namespace

std::optional<StoreFailure> notAStore(sqlite3* db) {
  std::string id;
  std::string version;
  if (auto failure = oneRow(db, "SELECT * FROM pragma_application_id, pragma_user_version", id, version)) {
    return failure;
  }
  if (id == std::to_string(kStoreApplicationId)) {
    if (std::stoll(version) > kStoreSchemaVersion) {
      return StoreFailure{Cause::notOurs, "it was made by a newer version of this tool, schema " + version};
    }
    return std::nullopt;
  }
  // Zero is the header's value when no id was ever set.
  if (id != "0") return StoreFailure{Cause::notOurs, "its application id is " + id};
  // Before the mark, a store held the values table and the index of its key, and nothing else.
  std::string schema;
  std::string count;
  if (auto failure = oneRow(db,
                            "SELECT group_concat(type || ' ' || name || ' ' || ifnull(sql, ''), '; '), count(*) "
                            "FROM (SELECT type, name, sql FROM sqlite_schema ORDER BY name DESC)",
                            schema, count)) {
    return failure;
  }
  if (schema.find("table user_defaults ") == std::string::npos) {
    return StoreFailure{Cause::notOurs, "it has no user_defaults table"};
  }
  // Sorting names in descending order puts user_defaults before sqlite_autoindex_user_defaults_1,
  // and the automatic index has no sql, so the summary ends in its name and a space.
  const std::string expected =
      "table user_defaults " + std::string(kCreateValuesTable) + "; index sqlite_autoindex_user_defaults_1 ";
  if (schema != expected) return StoreFailure{Cause::notOurs, "it holds other tables or another shape of table"};
  if (version != "0") return StoreFailure{Cause::notOurs, "its user version is " + version};
  return std::nullopt;
}

}  // namespace olvero
