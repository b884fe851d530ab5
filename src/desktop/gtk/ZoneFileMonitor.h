#pragma once

#include <filesystem>
#include <functional>

#include "desktop/GlibHandles.h"

namespace olvero {

// Tells the host that the system's time zone changed, on the main loop, after the C library has
// read the new one (tzset): the day's end moved, and every widget asks again.
//
// It watches the folder (/etc), not the files: timedatectl, dpkg and `ln -sf` make the new
// `localtime` link under a temporary name and rename it over the old one, so the event names the
// temporary file, with `localtime` as the other file; `timezone` is Debian's name of the zone.
class ZoneFileMonitor {
 public:
  ZoneFileMonitor(const std::filesystem::path& folder, std::function<void()> onChange);
  ZoneFileMonitor(const ZoneFileMonitor&) = delete;
  ZoneFileMonitor& operator=(const ZoneFileMonitor&) = delete;

 private:
  static void onChanged(GFileMonitor*, GFile* file, GFile* otherFile, GFileMonitorEvent event, gpointer self) noexcept;

  std::function<void()> onChange_;
  GObjectRef<GFileMonitor> monitor_;
  SignalConnection changed_;
};

}  // namespace olvero
