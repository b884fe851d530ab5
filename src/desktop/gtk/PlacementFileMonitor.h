#pragma once

#include <filesystem>
#include <functional>

#include "desktop/GlibHandles.h"

namespace olvero {

// Tells the host that desktop.ini was written, created, removed or renamed into place, on the
// main loop: the commands, the menu and the gallery write a temporary file and rename it over
// the old one, and an editor may write in place (its last event is "changes done").
//
// The folder is made if missing: GLib watches a file whose folder does not exist by looking
// again every four seconds, and the host is not to wake without cause. When the folder cannot be
// made (a read-only home, a file in its way) that is said once, and the file is not followed.
class PlacementFileMonitor {
 public:
  PlacementFileMonitor(const std::filesystem::path& file, std::function<void()> onChange);
  PlacementFileMonitor(const PlacementFileMonitor&) = delete;
  PlacementFileMonitor& operator=(const PlacementFileMonitor&) = delete;

  bool watching() const { return static_cast<bool>(monitor_); }

 private:
  static void onChanged(GFileMonitor*, GFile*, GFile*, GFileMonitorEvent event, gpointer self) noexcept;

  std::function<void()> onChange_;
  GObjectRef<GFileMonitor> monitor_;
  SignalConnection changed_;
};

}  // namespace olvero
