/*
 * Holds a sync's zone, clock and locale formats, and reads the sources file and then every source.
 * A named zone that resolves is kept; with none named, read asks for the system zone again on each
 * call, so a running sync follows zone changes. now() follows the system clock, or runs on from a
 * fixed moment given in the settings.
 */
#include "tasks/sync/SyncSession.h"

#include "tasks/sync/SessionModuleApi.h"

namespace olvero {
namespace {

UserZone zoneOf(const SyncSettings& settings) {
  if (!settings.timeZone.empty()) {
    // A name that does not resolve falls back to the system zone without an error.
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
  // The fixed moment moves on with the steady clock since construction: with --now at 09:00 and 90
  // s since the session was made, this gives 09:01:30.
  return *settings.now + duration_cast<microseconds>(steady_clock::now() - started);
}

SyncResult SyncSession::read(const EdsSourceReader& eds, LastGoodTasks* lastGood) {
  if (settings.timeZone.empty()) zone = UserZone::system();
  // The bus is asked only when there is no sources.ini, whose default depends on it.
  const bool hasFile = settings.sourcesFile && std::filesystem::exists(*settings.sourcesFile);
  // Because && stops early, edsRegistryOnBus is called only when there is no sources file and a
  // reader was given.
  const LoadedSources loaded = loadSourcesFile(settings.sourcesFile, !hasFile && eds && edsRegistryOnBus());
  // A sources file that cannot be loaded ends the read with its error, and no source is read.
  if (!loaded.config) return {.error = loaded.error};
  SyncResult result = syncSources(*loaded.config, zone, now(), formats, eds, lastGood);
  // The loader's note is carried into the result beside the per-source outcome.
  result.note = loaded.note;
  return result;
}

}  // namespace olvero
