#pragma once

#include <glib.h>

#include <filesystem>
#include <functional>

namespace olvero {

// Tells the host that the store may have changed, on the main loop.
//
// It watches the store's folder, not its file: while any connection is open, a commit touches
// only the write-ahead log beside the database (and its shared-memory index), so a watch on the
// database file alone would see nothing. Changes of the database and of its "-wal" file count;
// the "-shm" index (touched by readers too), attribute changes and closes do not: the host's own
// reads open the log for writing and close it, and must not wake the host again. A burst of events
// becomes one call, `kCoalesce` after the first; and because events can arrive before the
// writer's commit is visible to readers (a writer descheduled between writing its log and
// publishing the log's index, on a busy machine), a few more calls follow, further and further
// apart, so that the host, which compares the document itself, does not miss the last change of
// a burst. Then nothing, until the next event.
class StoreMonitor {
 public:
  StoreMonitor(const std::filesystem::path& databaseFile, std::function<void()> onChange);
  ~StoreMonitor();
  StoreMonitor(const StoreMonitor&) = delete;
  StoreMonitor& operator=(const StoreMonitor&) = delete;

  bool watching() const { return watch_ >= 0; }

 private:
  static constexpr guint kCoalesceMilliseconds = 2;
  // After the first call, each after the one before.
  static constexpr guint kConfirmMilliseconds[] = {30, 250, 1000};

  static gboolean onReadable(gint fd, GIOCondition condition, gpointer self);
  static gboolean onQuiet(gpointer self);
  static gboolean onConfirm(gpointer self);

  std::string databaseName_;
  std::function<void()> onChange_;
  int fd_ = -1;
  int watch_ = -1;
  guint source_ = 0;
  guint coalesce_ = 0;
  guint confirm_ = 0;
  std::size_t confirmations_ = 0;
};

}  // namespace olvero
