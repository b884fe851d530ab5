#include "tasks/sync/SyncSession.h"

#include <gio/gio.h>

namespace olvero {
namespace {

UserZone zoneOf(const SyncSettings& settings) {
  if (!settings.timeZone.empty()) {
    if (auto zone = UserZone::named(settings.timeZone)) return *zone;
  }
  return UserZone::system();
}

}  // namespace

SyncSession::SyncSession(const SyncSettings& given)
    : settings(given), zone(zoneOf(given)), formats(localeReminderFormats(given.locale)) {}

Date SyncSession::now() const {
  using namespace std::chrono;
  if (!settings.now) return time_point_cast<microseconds>(system_clock::now());
  return *settings.now + duration_cast<microseconds>(steady_clock::now() - started);
}

SyncResult SyncSession::read(const EdsSourceReader& eds, LastGoodTasks* lastGood) {
  if (settings.timeZone.empty()) zone = UserZone::system();
  // The bus is asked only when there is no sources.ini, whose default depends on it.
  const bool hasFile = settings.sourcesFile && std::filesystem::exists(*settings.sourcesFile);
  const LoadedSources loaded = loadSourcesFile(settings.sourcesFile, !hasFile && eds && edsRegistryOnBus());
  if (!loaded.config) return {.error = loaded.error};
  SyncResult result = syncSources(*loaded.config, zone, now(), formats, eds, lastGood);
  result.note = loaded.note;
  return result;
}

bool edsRegistryOnBus() {
  GError* error = nullptr;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (bus == nullptr) {
    g_clear_error(&error);
    return false;
  }
  // Activatable counts: the registry starts when it is first asked.
  bool found = false;
  for (const char* method : {"ListNames", "ListActivatableNames"}) {
    GVariant* reply = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                  "org.freedesktop.DBus", method, nullptr, G_VARIANT_TYPE("(as)"),
                                                  G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, nullptr);
    if (reply == nullptr) continue;
    GVariantIter* names = nullptr;
    g_variant_get(reply, "(as)", &names);
    const char* name = nullptr;
    while (g_variant_iter_loop(names, "&s", &name)) {
      if (g_str_has_prefix(name, "org.gnome.evolution.dataserver.Sources")) found = true;
    }
    g_variant_iter_free(names);
    g_variant_unref(reply);
    if (found) break;
  }
  g_object_unref(bus);
  return found;
}

}  // namespace olvero
