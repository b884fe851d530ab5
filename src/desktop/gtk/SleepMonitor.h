#pragma once

#include <functional>

#include "desktop/GlibHandles.h"

namespace olvero {

// Tells the host that the machine woke from a suspend, on the main loop: logind's
// PrepareForSleep(false) on the system bus. The wall-clock timer follows the clock through a
// suspend on its own; this is the host's cue to look at its schedule at once.
//
// The system bus is asked for without waiting (the widgets need not wait for it to show) and
// may be missing (containers, CI): then nothing is followed. A restart of the system bus does
// not end the host, which then follows no suspend until it starts again.
class SleepMonitor {
 public:
  explicit SleepMonitor(std::function<void()> onResume);
  SleepMonitor(const SleepMonitor&) = delete;
  SleepMonitor& operator=(const SleepMonitor&) = delete;
  // Cancels the bus's request when it is still under way.
  ~SleepMonitor();

 private:
  static void onSystemBus(GObject*, GAsyncResult* result, gpointer self) noexcept;
  static void onPrepareForSleep(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                                GVariant* parameters, gpointer self) noexcept;

  std::function<void()> onResume_;
  GObjectRef<GCancellable> cancel_;
  BusSubscription subscription_;
};

}  // namespace olvero
