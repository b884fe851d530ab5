#pragma once

#include <memory>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace olvero {

// One prepared statement, finalized when it goes. Every operation hands back SQLite's status
// code for the caller to act on.
class SqliteStatement {
 public:
  SqliteStatement(sqlite3* db, std::string_view sql);

  // The status of the preparation: anything but SQLITE_OK leaves no statement to run.
  [[nodiscard]] int status() const { return status_; }
  [[nodiscard]] int bindText(int index, std::string_view text);
  [[nodiscard]] int bindBlob(int index, std::string_view bytes);
  [[nodiscard]] int step();
  sqlite3_stmt* get() const { return statement_.get(); }

 private:
  struct Finalize {
    void operator()(sqlite3_stmt* statement) const;
  };
  std::unique_ptr<sqlite3_stmt, Finalize> statement_;
  int status_;
};

}  // namespace olvero
