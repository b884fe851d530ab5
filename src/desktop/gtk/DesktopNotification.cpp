/*
 * Sends a desktop notification over the session bus with GIO without waiting for a reply; when no
 * session bus connection can be had, the function simply returns.
 */
#include "desktop/gtk/DesktopNotification.h"

#include <gio/gio.h>

#include "desktop/GlibHandles.h"

namespace olvero {
namespace {

// An expiry of -1 leaves how long the notification stays to the notification server.
constexpr int kExpireDefault = -1;

}  // namespace

void showDesktopNotification(const std::string& summary, const std::string& body) {
  const GObjectRef<GDBusConnection> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr));
  if (!bus) return;
  // Texts that are not UTF-8 would make GVariant refuse the whole call.
  const GText validSummary(g_utf8_make_valid(summary.c_str(), static_cast<gssize>(summary.size())));
  const GText validBody(g_utf8_make_valid(body.c_str(), static_cast<gssize>(body.size())));
  g_dbus_connection_call(bus.get(), "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                         "org.freedesktop.Notifications", "Notify",
                         g_variant_new("(susssasa{sv}i)", "Olvero Widgets", 0U, "olvero-widgets", validSummary.get(),
                                       validBody.get(), nullptr, nullptr, kExpireDefault),
                         nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr, nullptr);
}

}  // namespace olvero
