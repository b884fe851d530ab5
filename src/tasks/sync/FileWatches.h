#pragma once

#include <glib.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace olvero {

// inotify watches on the folders that hold a sync's files: a file is watched through its
// folder, so that a file renamed over (as sync tools write), made, removed or written in place
// is seen alike. `onChange` runs on the main loop for each batch of events that concerns a
// watched file or, for a watched folder, one of its *.ics files.
class FileWatches {
 public:
  explicit FileWatches(std::function<void()> onChange);
  ~FileWatches();
  FileWatches(const FileWatches&) = delete;
  FileWatches& operator=(const FileWatches&) = delete;

  // Watches exactly these, dropping earlier watches. A path that does not exist yet is watched
  // through the nearest folder that does, when that is its parent.
  void watch(const std::set<std::filesystem::path>& files, const std::set<std::filesystem::path>& folders);

 private:
  static gboolean onReadable(gint fd, GIOCondition condition, gpointer self) noexcept;
  bool concerns(int descriptor, std::string_view name) const;

  struct Watched {
    std::set<std::string> names;  // files of the folder that matter
    bool anyCalendar = false;     // every *.ics of the folder matters
  };
  int fd_ = -1;
  guint source_ = 0;
  std::function<void()> onChange_;
  std::map<int, Watched> watched_;
};

}  // namespace olvero
