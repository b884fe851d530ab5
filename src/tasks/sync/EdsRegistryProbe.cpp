/*
 * Asks the session bus daemon for its names, first those running and then those it can start. It
 * returns true when any name begins with the prefix of Evolution Data Server's sources service. No
 * bus counts as not found. A failed or timed-out call only skips that list, so the other list is
 * still asked.
 */
#include "tasks/sync/EdsRegistryProbe.h"

#include <gio/gio.h>

#include <initializer_list>

namespace olvero {

bool sessionBusOffersEdsRegistry() {
  GError* error = nullptr;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (bus == nullptr) {
    g_clear_error(&error);
    return false;
  }
  // Activatable counts: the registry starts when it is first asked.
  bool found = false;
  for (const char* method : {"ListNames", "ListActivatableNames"}) {
    // Each call waits at most 2000 ms, so the probe takes at most about four seconds.
    GVariant* reply = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                  "org.freedesktop.DBus", method, nullptr, G_VARIANT_TYPE("(as)"),
                                                  G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, nullptr);
    if (reply == nullptr) continue;
    GVariantIter* names = nullptr;
    g_variant_get(reply, "(as)", &names);
    const char* name = nullptr;
    // "&s" borrows each string from the reply, so no name is freed one by one.
    while (g_variant_iter_loop(names, "&s", &name)) {
      if (g_str_has_prefix(name, "org.gnome.evolution.dataserver.Sources")) found = true;
    }
    g_variant_iter_free(names);
    g_variant_unref(reply);
    // When running names already show the registry, the activatable list is not asked for.
    if (found) break;
  }
  g_object_unref(bus);
  return found;
}

}  // namespace olvero
