/*
 * Watches, through inotify, the folders holding a sync's inputs and calls onChange once per
 * drained batch of relevant events. watch() replaces all watches, recording per descriptor which
 * file names matter and whether any .ics does; onReadable, run by the GLib main loop on the
 * nonblocking descriptor, reads every pending event and asks concerns() about each.
 */
#include "tasks/sync/FileWatches.h"

#include <glib-unix.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <system_error>

namespace olvero {
namespace {

// Covers writes finished in place, renames in and out, creation, deletion, metadata changes, and
// the folder itself being deleted or moved.
constexpr std::uint32_t kFolderEvents =
    IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE | IN_DELETE | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;

}  // namespace

FileWatches::FileWatches(std::function<void()> onChange) : onChange_(std::move(onChange)) {
  fd_ = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  if (fd_ < 0) throw std::system_error(errno, std::generic_category(), "cannot watch the task files");
  source_ = g_unix_fd_add(fd_, G_IO_IN, onReadable, this);
}

FileWatches::~FileWatches() {
  if (source_ != 0) g_source_remove(source_);
  if (fd_ >= 0) close(fd_);
}

void FileWatches::watch(const std::set<std::filesystem::path>& files, const std::set<std::filesystem::path>& folders) {
  for (const auto& [descriptor, watched] : watched_) inotify_rm_watch(fd_, descriptor);
  watched_.clear();
  auto add = [&](const std::filesystem::path& folder) -> Watched* {
    const int descriptor = inotify_add_watch(fd_, folder.c_str(), kFolderEvents);
    // inotify returns the same descriptor for a path watched twice, so a folder that is both
    // watched and some path's parent shares one entry; a missing path gets no watch and is
    // skipped.
    return descriptor < 0 ? nullptr : &watched_[descriptor];
  };
  for (const auto& folder : folders) {
    if (Watched* watched = add(folder)) watched->anyCalendar = true;
    // A folder made later is seen from its parent.
    if (Watched* parent = add(folder.parent_path())) parent->names.insert(folder.filename().string());
  }
  for (const auto& file : files) {
    if (Watched* watched = add(file.parent_path())) watched->names.insert(file.filename().string());
  }
}

bool FileWatches::concerns(int descriptor, std::string_view name) const {
  const auto watched = watched_.find(descriptor);
  if (watched == watched_.end()) return false;
  if (name.empty()) return true;  // the folder itself went or moved
  if (watched->second.names.contains(std::string(name))) return true;
  // Example: in a folder with anyCalendar, "work.ics" counts and ".work.ics" does not.
  return watched->second.anyCalendar && name.ends_with(".ics") && !name.starts_with(".");
}

gboolean FileWatches::onReadable(gint fd, GIOCondition, gpointer self) noexcept {
  try {
    auto* watches = static_cast<FileWatches*>(self);
    alignas(inotify_event) char buffer[16 * 1024];
    bool changed = false;
    for (;;) {
      const ssize_t got = read(fd, buffer, sizeof buffer);
      // Nonblocking, so the loop ends once the queue is empty and one onChange_ covers the whole
      // batch.
      if (got <= 0) break;
      for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        const std::string_view name = event->len > 0 ? std::string_view(event->name) : std::string_view();
        // A queue overflow means events were lost, so it counts as a change.
        changed = changed || (event->mask & IN_Q_OVERFLOW) != 0 || watches->concerns(event->wd, name);
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    if (changed) watches->onChange_();
  } catch (const std::exception& error) {
    std::cerr << "olvero-widgets: sync: " << error.what() << '\n';
  }
  return G_SOURCE_CONTINUE;
}

}  // namespace olvero
