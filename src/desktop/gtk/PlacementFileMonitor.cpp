#include "desktop/gtk/PlacementFileMonitor.h"

#include <iostream>
#include <system_error>

#include "desktop/CallbackEdge.h"

namespace olvero {

PlacementFileMonitor::PlacementFileMonitor(const std::filesystem::path& file, std::function<void()> onChange)
    : onChange_(std::move(onChange)) {
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  if (error || !std::filesystem::is_directory(file.parent_path(), error)) {
    std::cerr << "olvero-widgets: cannot make " << file.parent_path().string() << " ("
              << (error ? error.message() : "not a folder")
              << "): the widgets stay where they are until the host starts again\n";
    return;
  }
  const GObjectRef<GFile> watched(g_file_new_for_path(file.c_str()));
  monitor_.reset(g_file_monitor_file(watched.get(), G_FILE_MONITOR_WATCH_MOVES, nullptr, nullptr));
  if (monitor_) {
    changed_ = SignalConnection(monitor_.get(), g_signal_connect(monitor_.get(), "changed",
                                                                 G_CALLBACK(&PlacementFileMonitor::onChanged), this));
  }
}

void PlacementFileMonitor::onChanged(GFileMonitor*, GFile*, GFile*, GFileMonitorEvent event, gpointer self) noexcept {
  // A file created in place is read once its writer closes it: read at its creation, it is still
  // empty or half written, and its widgets would vanish and come back as new windows. GLib follows
  // every creation with "changes done", a link's at once.
  if (event == G_FILE_MONITOR_EVENT_CHANGES_DONE_HINT || event == G_FILE_MONITOR_EVENT_DELETED ||
      event == G_FILE_MONITOR_EVENT_MOVED_IN || event == G_FILE_MONITOR_EVENT_RENAMED) {
    atCallbackEdge("following desktop.ini", [self] { static_cast<PlacementFileMonitor*>(self)->onChange_(); });
  }
}

}  // namespace olvero
