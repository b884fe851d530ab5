#include "desktop/gtk/StoreMonitor.h"

#include <fcntl.h>
#include <glib-unix.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <exception>
#include <iostream>
#include <string_view>
#include <system_error>

namespace olvero {
namespace {

// SQLite's lock on the log's writer is a lock on this byte of the "-shm" file (the unix VFS puts
// its WAL locks at byte 120, the writer's first), held from a write transaction's first frame
// until its commit is published.
constexpr off_t kWriterLockByte = 120;
constexpr std::size_t kIndexHeaderBytes = 96;
constexpr off_t kChangeCounterOffset = 24;

}  // namespace

StoreMonitor::StoreMonitor(const std::filesystem::path& databaseFile,
                           std::function<StoreLookResult(bool committed)> look)
    : databaseName_(databaseFile.filename().string()),
      databaseFile_(databaseFile.string()),
      indexFile_(databaseFile.string() + "-shm"),
      look_(std::move(look)) {
  // The companion makes the folder when it first writes; made here, the host can watch it
  // from the start and sees that first write too.
  std::error_code error;
  std::filesystem::create_directories(databaseFile.parent_path(), error);
  lastHeader_ = indexHeader();
  fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd_ < 0) return;
  watch_ = inotify_add_watch(fd_, databaseFile.parent_path().c_str(),
                             IN_MODIFY | IN_CREATE | IN_DELETE | IN_MOVED_TO | IN_MOVED_FROM);
  if (watch_ >= 0) source_ = SourceId(g_unix_fd_add(fd_, G_IO_IN, &StoreMonitor::onReadable, this));
}

StoreMonitor::~StoreMonitor() {
  source_.reset();
  lookSource_.reset();
  if (fd_ >= 0) close(fd_);
}

std::optional<StoreMonitor::IndexHeader> StoreMonitor::indexHeader() const {
  const auto readAt = [](const std::string& name, unsigned char* into, std::size_t size, off_t offset) {
    const int file = open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return false;
    const ssize_t read = pread(file, into, size, offset);
    close(file);
    return read == static_cast<ssize_t>(size);
  };
  IndexHeader header{};
  if (!readAt(indexFile_, header.data(), kIndexHeaderBytes, 0) ||
      !readAt(databaseFile_, header.data() + kIndexHeaderBytes, header.size() - kIndexHeaderBytes,
              kChangeCounterOffset)) {
    return std::nullopt;
  }
  return header;
}

bool StoreMonitor::writerActive() const {
  const int file = open(indexFile_.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return false;
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = kWriterLockByte;
  lock.l_len = 1;
  const bool held = fcntl(file, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
  close(file);
  return held;
}

gboolean StoreMonitor::onReadable(gint fd, GIOCondition, gpointer self) noexcept {
  auto* monitor = static_cast<StoreMonitor*>(self);
  alignas(inotify_event) std::array<char, 4096> buffer;
  bool relevant = false;
  while (true) {
    const ssize_t length = read(fd, buffer.data(), buffer.size());
    if (length <= 0) break;
    for (ssize_t at = 0; at < length;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      if (event->len == 0) continue;
      const std::string_view name(event->name);
      relevant = relevant || name == monitor->databaseName_ || name == monitor->databaseName_ + "-wal";
    }
  }
  if (relevant) {
    // A new change starts the looks afresh, whatever was planned.
    monitor->attempt_ = 0;
    monitor->lookSource_ = SourceId(g_timeout_add(kCoalesceMilliseconds, &StoreMonitor::onLook, monitor));
  }
  return G_SOURCE_CONTINUE;
}

gboolean StoreMonitor::onLook(gpointer self) noexcept {
  auto* monitor = static_cast<StoreMonitor*>(self);
  monitor->lookSource_.release();  // GLib removes it as this returns
  try {
    monitor->lookNow();
  } catch (const std::exception& error) {
    std::cerr << "olvero-widgets: looking at the store: " << error.what() << '\n';
  } catch (...) {
    std::cerr << "olvero-widgets: looking at the store failed\n";
  }
  return G_SOURCE_REMOVE;
}

void StoreMonitor::lookNow() {
  lookSource_.reset();
  // In this order: a writer seen after the look might have committed before it unseen; one
  // that is not there before it has published everything it wrote.
  const bool writer = writerActive();
  const auto header = indexHeader();
  // Without an index (no log yet, or a writer that keeps its index to itself) nothing says
  // what was committed: every look reads.
  const bool committed = !header || header != lastHeader_;
  lastHeader_ = header;
  const StoreLookResult result = look_(committed);
  const auto next = nextStoreLook(writer, result, attempt_);
  if (!next) {
    attempt_ = 0;
    return;
  }
  ++attempt_;
  lookSource_ = SourceId(g_timeout_add(static_cast<guint>(next->count()), &StoreMonitor::onLook, this));
}

}  // namespace olvero
