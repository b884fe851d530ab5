#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace olvero {

// Why a value could not be read from a suite. The widget's read path drops it; the commands
// that diagnose a store say it.
struct StoreFailure {
  enum class Cause {
    noStore,       // there is no file (or nowhere to look for one)
    cannotOpen,    // the file is there but cannot be opened
    notADatabase,  // the file is not an SQLite database
    notOurs,       // an SQLite database, but not a suite's store: another program's
    busy,          // another process holds a lock for longer than the busy timeout
    missingKey,    // the store holds nothing under the key
    tooLarge,      // the value holds more bytes than the reader takes
    readError,     // anything else SQLite reports (an I/O error, a damaged file)
  };
  Cause cause;
  std::string detail;      // SQLite's or the system's words, when they add something
  std::uint64_t size = 0;  // the value's size in bytes, for tooLarge

  bool operator==(const StoreFailure&) const = default;
};

std::string_view toString(StoreFailure::Cause cause);

}  // namespace olvero
