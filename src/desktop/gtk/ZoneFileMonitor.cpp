/*
 * Watches a folder through a GIO directory monitor and reacts only to events that name `localtime`
 * or `timezone` as either the file or the other file, then rereads the zone with tzset and calls
 * the host back through atCallbackEdge.
 */
#include "desktop/gtk/ZoneFileMonitor.h"

#include <ctime>
#include <string_view>

#include "desktop/CallbackEdge.h"

namespace olvero {
namespace {

bool isZoneFile(GFile* changed) {
  if (!changed) return false;
  const GText name(g_file_get_basename(changed));
  // A null basename counts as an empty name, which matches neither file.
  const std::string_view base(name ? name.get() : "");
  return base == "localtime" || base == "timezone";
}

}  // namespace

ZoneFileMonitor::ZoneFileMonitor(const std::filesystem::path& folder, std::function<void()> onChange)
    : onChange_(std::move(onChange)) {
  const GObjectRef<GFile> watched(g_file_new_for_path(folder.c_str()));
  monitor_.reset(g_file_monitor_directory(watched.get(), G_FILE_MONITOR_WATCH_MOVES, nullptr, nullptr));
  if (monitor_) {
    changed_ = SignalConnection(
        monitor_.get(), g_signal_connect(monitor_.get(), "changed", G_CALLBACK(&ZoneFileMonitor::onChanged), this));
  }
}

void ZoneFileMonitor::onChanged(GFileMonitor*, GFile* file, GFile* otherFile, GFileMonitorEvent event,
                                gpointer self) noexcept {
  // A change of permissions or times alone leaves the zone as it was.
  if (event == G_FILE_MONITOR_EVENT_ATTRIBUTE_CHANGED) return;
  if (!isZoneFile(file) && !isZoneFile(otherFile)) return;
  // tzset runs before the callback, so the host's handler already sees the new zone in the C
  // library's time functions.
  tzset();
  atCallbackEdge("following the time zone", [self] { static_cast<ZoneFileMonitor*>(self)->onChange_(); });
}

}  // namespace olvero
