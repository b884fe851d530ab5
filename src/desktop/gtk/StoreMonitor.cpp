#include "desktop/gtk/StoreMonitor.h"

#include <glib-unix.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <iterator>
#include <string_view>
#include <system_error>

namespace olvero {

StoreMonitor::StoreMonitor(const std::filesystem::path& databaseFile, std::function<void()> onChange)
    : databaseName_(databaseFile.filename().string()), onChange_(std::move(onChange)) {
  // The companion makes the folder when it first writes; made here, the host can watch it
  // from the start and sees that first write too.
  std::error_code error;
  std::filesystem::create_directories(databaseFile.parent_path(), error);
  fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd_ < 0) return;
  watch_ = inotify_add_watch(fd_, databaseFile.parent_path().c_str(),
                             IN_MODIFY | IN_CREATE | IN_DELETE | IN_MOVED_TO | IN_MOVED_FROM);
  if (watch_ >= 0) source_ = g_unix_fd_add(fd_, G_IO_IN, &StoreMonitor::onReadable, this);
}

StoreMonitor::~StoreMonitor() {
  for (const guint source : {source_, coalesce_, confirm_}) {
    if (source) g_source_remove(source);
  }
  if (fd_ >= 0) close(fd_);
}

gboolean StoreMonitor::onReadable(gint fd, GIOCondition, gpointer self) {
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
  if (relevant && !monitor->coalesce_) {
    monitor->coalesce_ = g_timeout_add(kCoalesceMilliseconds, &StoreMonitor::onQuiet, monitor);
  }
  return G_SOURCE_CONTINUE;
}

gboolean StoreMonitor::onQuiet(gpointer self) {
  auto* monitor = static_cast<StoreMonitor*>(self);
  monitor->coalesce_ = 0;
  if (monitor->confirm_) g_source_remove(monitor->confirm_);
  monitor->confirmations_ = 0;
  monitor->confirm_ = g_timeout_add(kConfirmMilliseconds[0], &StoreMonitor::onConfirm, monitor);
  monitor->onChange_();
  return G_SOURCE_REMOVE;
}

gboolean StoreMonitor::onConfirm(gpointer self) {
  auto* monitor = static_cast<StoreMonitor*>(self);
  monitor->confirm_ = 0;
  if (++monitor->confirmations_ < std::size(kConfirmMilliseconds)) {
    monitor->confirm_ = g_timeout_add(kConfirmMilliseconds[monitor->confirmations_], &StoreMonitor::onConfirm, monitor);
  }
  monitor->onChange_();
  return G_SOURCE_REMOVE;
}

}  // namespace olvero
