/*
 * Subscribes to logind's PrepareForSleep on the system bus once an asynchronous bus request
 * finishes. Each wake-up, the signal with false, goes to the host's callback through
 * atCallbackEdge. The destructor cancels the request so its callback does not go on to use a freed
 * monitor.
 */
#include "desktop/gtk/SleepMonitor.h"

#include "desktop/CallbackEdge.h"

namespace olvero {

SleepMonitor::SleepMonitor(std::function<void()> onResume)
    : onResume_(std::move(onResume)), cancel_(g_cancellable_new()) {
  g_bus_get(G_BUS_TYPE_SYSTEM, cancel_.get(), &SleepMonitor::onSystemBus, this);
}

SleepMonitor::~SleepMonitor() { g_cancellable_cancel(cancel_.get()); }

void SleepMonitor::onSystemBus(GObject*, GAsyncResult* result, gpointer self) noexcept {
  // Cancelled (the monitor is gone: `self` with it) or no bus: nothing to follow.
  const GObjectRef<GDBusConnection> bus(g_bus_get_finish(result, nullptr));
  if (!bus) return;
  // GIO ends the process when a shared bus connection closes.
  g_dbus_connection_set_exit_on_close(bus.get(), FALSE);
  auto* monitor = static_cast<SleepMonitor*>(self);
  monitor->subscription_ = BusSubscription(
      bus.get(),
      g_dbus_connection_signal_subscribe(bus.get(), "org.freedesktop.login1", "org.freedesktop.login1.Manager",
                                         "PrepareForSleep", "/org/freedesktop/login1", nullptr,
                                         G_DBUS_SIGNAL_FLAGS_NONE, &SleepMonitor::onPrepareForSleep, monitor, nullptr));
}

void SleepMonitor::onPrepareForSleep(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                                     GVariant* parameters, gpointer self) noexcept {
  // A signal with another signature is ignored rather than read with the wrong format.
  if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(b)"))) return;
  gboolean sleeping = FALSE;
  g_variant_get(parameters, "(b)", &sleeping);
  // True comes before a sleep and false on waking; only waking calls the host.
  if (!sleeping) atCallbackEdge("after a suspend", [self] { static_cast<SleepMonitor*>(self)->onResume_(); });
}

}  // namespace olvero
