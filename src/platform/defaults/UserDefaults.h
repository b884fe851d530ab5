#pragma once

#include <chrono>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "platform/defaults/DefaultsLocation.h"
#include "platform/defaults/SqliteStatement.h"
#include "platform/defaults/StoreFailure.h"

struct sqlite3;

namespace olvero {

struct ValueFingerprint;

// Closing can only fail while a statement of the connection is still alive, which is a bug
// in this folder: the deleter then ends the process with a sentence saying so.
struct CloseDatabase {
  void operator()(sqlite3* db) const;
};
using DatabaseHandle = std::unique_ptr<sqlite3, CloseDatabase>;

// Bytes of a data value. A std::string, so that readers can ask for slack capacity
// (parsers that read ahead need it) without another copy.
using Data = std::string;

// Values keep their kind: a byte blob and a text are different values.
enum class ValueKind { data, string, integer, real };
std::string_view toString(ValueKind kind);

struct StoredValue {
  ValueKind kind;
  std::string bytes;  // the blob or the text; a number as its decimal text
  bool operator==(const StoredValue&) const = default;
};

// How long a reader or a writer waits for the other before it gives up. Readers of a
// write-ahead log rarely wait at all; this covers a writer that is creating the database or
// checkpointing, and is short enough for a widget request to still answer promptly.
inline constexpr std::chrono::milliseconds kStoreBusyTimeout{2000};

inline constexpr std::size_t kUnboundedValue = std::numeric_limits<std::size_t>::max();

// A read-only handle on an application-group suite: the extension's side of the store.
// Opening and reading never create or change anything, whatever the file holds. Every failure
// of open, dataForKey and valueForKey is an empty optional, with no message: open gives nothing
// when there is no file to open; a read gives nothing when the file is not a database or holds
// no values table, when a writer's lock outlasts the busy timeout, when the key is missing, or
// when the value is larger than the reader takes. A read sees the whole of one committed value.
class UserDefaults {
 public:
  // `busyTimeout`: how long a read waits for a writer's lock before it fails as busy. The
  // widget's read path waits; a host that only watches the store for changes does not.
  static std::optional<UserDefaults> open(std::string_view suite, const DefaultsLocation& location,
                                          std::chrono::milliseconds busyTimeout = kStoreBusyTimeout);
  // The same for the commands that diagnose a store: why it cannot be read, down to a file
  // that is some other program's database.
  static std::variant<UserDefaults, StoreFailure> openExplained(std::string_view suite,
                                                                const DefaultsLocation& location);

  // The blob stored under `key`: nothing when the key is missing or holds another kind, or when
  // it holds more than `maxBytes`, which is measured without reading the blob. The returned
  // bytes have at least `slack` bytes of spare capacity.
  std::optional<Data> dataForKey(std::string_view key, std::size_t slack = 0,
                                 std::size_t maxBytes = kUnboundedValue) const;
  // The value stored under `key` whatever its kind.
  std::optional<StoredValue> valueForKey(std::string_view key) const;
  // The same, or why there is none to read. A blob or a text of more than `maxBytes` is
  // measured, not read.
  std::variant<StoredValue, StoreFailure> readValue(std::string_view key, std::size_t maxBytes) const;
  // The fingerprint of the value under `key`, whatever its kind, or why there is none. The value
  // streams through a buffer of a few pages, so a document of megabytes is never held whole.
  std::variant<ValueFingerprint, StoreFailure> fingerprint(std::string_view key) const;
  // Whether another process holds the store so that a read must wait for it (a writer in
  // exclusive locking mode, a recovery of the log), measured by a read that waits no longer
  // than the busy timeout this handle was opened with.
  bool isBusy() const;

 private:
  explicit UserDefaults(DatabaseHandle db) : db_(std::move(db)) {}
  // The statement standing on the row of `key` (id, kind, value), or why there is none.
  std::variant<SqliteStatement, StoreFailure> findRow(std::string_view key) const;
  DatabaseHandle db_;
};

// The companion's side: creates the suite when needed and replaces values in one transaction
// each, so that a reader sees the whole old or the whole new value. A write that fails throws
// Error and leaves the stored value as it was.
//
// Only a store of this system is written to: a new (or empty) file, made and marked as a
// store, or one that carries the mark (or, made before the mark, holds exactly the one values
// table; it is marked now). Any other file is refused and left byte for byte as it was, and a
// store file this writer made but could not set up is removed again.
class DefaultsWriter {
 public:
  struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  // Throws Error, naming the file and the cause, when the suite cannot be opened for writing.
  // The message of a file that is not a store says so: "... is not a store of this tool".
  static DefaultsWriter open(std::string_view suite, const DefaultsLocation& location);

  void setData(std::string_view key, std::string_view bytes);
  void setString(std::string_view key, std::string_view text);
  // Returns whether the key was there.
  bool removeObject(std::string_view key);

 private:
  DefaultsWriter(DatabaseHandle db, std::filesystem::path file) : db_(std::move(db)), file_(std::move(file)) {}
  DatabaseHandle db_;
  std::filesystem::path file_;  // for the messages
};

}  // namespace olvero
