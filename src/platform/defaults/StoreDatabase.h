#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace olvero {

// The one table of a suite's database. The value column is ANY in a STRICT table so that a
// value keeps the storage class it was written with: a blob stays a blob and a text a text,
// where a declared type would convert one into the other.
inline constexpr std::string_view kCreateValuesTable =
    "CREATE TABLE user_defaults (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT";
inline constexpr std::string_view kReplaceValue =
    "INSERT INTO user_defaults (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
inline constexpr std::string_view kRemoveValue = "DELETE FROM user_defaults WHERE key = ?1";

// Our stores say what they are in the database header, so that no other program's database is
// mistaken for one: the application id ("OlWd") and the version of the schema above.
// Stores made before the mark have neither; they are recognised by their one table.
inline constexpr std::int32_t kStoreApplicationId = 0x4F6C5764;
inline constexpr std::int32_t kStoreSchemaVersion = 1;

// The name to hand to sqlite3_open_v2 for `file`. SQLite is built here to read names that
// begin with "file:" as URIs, so a relative name is anchored with "./" to always mean a file.
std::string sqliteFileName(const std::filesystem::path& file);

}  // namespace olvero
