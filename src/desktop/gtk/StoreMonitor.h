#pragma once

#include <glib.h>

#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "desktop/GlibHandles.h"
#include "desktop/StoreLook.h"

namespace olvero {

// Tells the host, on the main loop, to look at the store because it may have changed.
//
// It watches the store's folder, not its file: while any connection is open, a commit touches
// only the write-ahead log beside the database (and its shared-memory index), so a watch on the
// database file alone would see nothing. Changes of the database and of its "-wal" file count;
// the "-shm" index (touched by readers too), attribute changes and closes do not: the host's own
// reads open the log for writing and close it, and must not wake the host again. A burst of
// events becomes one look, `kCoalesceMilliseconds` after the last.
//
// SQLite says when a commit is visible, not the files: a writer writes its frames to the log
// (the event) and only then publishes the commit in the index (no event). So each look is told
// whether the index's header changed since the last one (nothing committed: no document needs
// reading), and whether a writer held the log's write lock just before it (a commit may still
// land: look again soon, see nextStoreLook). Then nothing, until the next event. The index is
// read as a file and no connection is kept open between looks: an open connection would hold a
// shared lock on the database for its whole life and keep a companion from ever taking the store
// in exclusive mode.
class StoreMonitor {
 public:
  // `look(committed)` looks at the store and says how it went; `committed` is false when the
  // index shows that nothing was committed since the last look.
  StoreMonitor(const std::filesystem::path& databaseFile, std::function<StoreLookResult(bool committed)> look);
  ~StoreMonitor();
  StoreMonitor(const StoreMonitor&) = delete;
  StoreMonitor& operator=(const StoreMonitor&) = delete;

  bool watching() const { return watch_ >= 0; }
  // Looks now, as after a change of the files: for a request from outside that may come before
  // the change it follows is seen.
  void lookNow();

 private:
  static constexpr guint kCoalesceMilliseconds = 1;
  // What changes with every commit: the two copies of the write-ahead log index's header, at
  // the start of the "-shm" file, then the database header's change counter (bytes 24 to 27),
  // which a commit without the log (a store in rollback mode, beside a stale index) changes.
  using IndexHeader = std::array<unsigned char, 100>;

  static gboolean onReadable(gint fd, GIOCondition condition, gpointer self) noexcept;
  static gboolean onLook(gpointer self) noexcept;
  std::optional<IndexHeader> indexHeader() const;
  bool writerActive() const;

  std::string databaseName_;
  std::string databaseFile_;
  std::string indexFile_;
  std::function<StoreLookResult(bool)> look_;
  std::optional<IndexHeader> lastHeader_;
  int fd_ = -1;
  int watch_ = -1;
  SourceId source_;
  SourceId lookSource_;
  std::size_t attempt_ = 0;
};

}  // namespace olvero
