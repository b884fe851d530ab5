#include "platform/defaults/SqliteStatement.h"

#include <sqlite3.h>

namespace olvero {
namespace {

// SQLite reads a null pointer as SQL NULL whatever the length, so an empty value needs a
// pointer of its own to stay an empty text or an empty blob.
const char* nonNull(std::string_view bytes) { return bytes.data() != nullptr ? bytes.data() : ""; }

}  // namespace

void SqliteStatement::Finalize::operator()(sqlite3_stmt* statement) const {
  // sqlite3_finalize repeats the status of the statement's last step, which step() has
  // already handed to the caller; it has nothing new to say.
  static_cast<void>(sqlite3_finalize(statement));
}

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) {
  sqlite3_stmt* statement = nullptr;
  status_ = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
  statement_.reset(statement);
  // An empty or comment-only text prepares to no statement at all.
  if (status_ == SQLITE_OK && statement == nullptr) status_ = SQLITE_MISUSE;
}

int SqliteStatement::bindText(int index, std::string_view text) {
  return sqlite3_bind_text64(statement_.get(), index, nonNull(text), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

int SqliteStatement::bindBlob(int index, std::string_view bytes) {
  return sqlite3_bind_blob64(statement_.get(), index, nonNull(bytes), bytes.size(), SQLITE_STATIC);
}

int SqliteStatement::step() { return sqlite3_step(statement_.get()); }

}  // namespace olvero
