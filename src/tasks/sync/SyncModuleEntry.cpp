/*
 * Exposes the sync module to its loader as one constant table of entry points, returned by the
 * exported C function olvero_sync_module. Each entry runs its work inside a try block and turns a
 * std::exception into an error string, a reported message or exit code 1. The one-off read builds
 * a SyncSession and passes it a source reader that looks up the Evolution module at each call.
 */
#include <exception>
#include <iostream>

#include "tasks/SyncModuleApi.h"
#include "tasks/sync/EdsModuleApi.h"
#include "tasks/sync/SessionModuleApi.h"
#include "tasks/sync/SyncLoop.h"
#include "tasks/sync/SyncSession.h"

namespace olvero {
namespace {

// Nothing is thrown across the module's edge.
SyncResult onceEntry(const SyncSettings& settings) {
  try {
    SyncSession session(settings);
    // When the module cannot be loaded, the source's read carries the loader's error instead of
    // any tasks, so the other sources are still read.
    const EdsSourceReader eds = [](const SourceConfig& source, const UserZone& zone, Date now) {
      std::string error;
      const EdsModuleApi* module = edsModule(error);
      return module ? module->readOnce(source, zone, now) : SourceRead{{}, {error}};
    };
    // No last-good store is passed, since a one-off read has no earlier result to keep.
    return session.read(eds, nullptr);
  } catch (const std::exception& error) {
    return {.error = error.what()};
  }
}

int runEntry(const SyncSettings& settings, const SyncCallbacks& callbacks) {
  try {
    return runSyncLoop(settings, callbacks);
  } catch (const std::exception& error) {
    // The error goes out through the caller's report callback, and the failure shows only as exit
    // code 1.
    callbacks.report(error.what());
    return 1;
  }
}

std::string openEntry(const std::string& url, const std::optional<std::filesystem::path>& sourcesFile) {
  try {
    std::string error;
    const SessionModuleApi* module = sessionModule(error);
    // The returned string holds either the link's result or the loader's error.
    return module ? module->openWidgetLink(url, sourcesFile) : error;
  } catch (const std::exception& error) {
    return error.what();
  }
}

constexpr SyncModuleApi kApi{kSyncModuleVersion, onceEntry, runEntry, openEntry};

}  // namespace
}  // namespace olvero

// extern "C" and default visibility give an unmangled, exported name that a loader can find by
// symbol; the pointer is to a constexpr object that lasts for the whole program.
extern "C" __attribute__((visibility("default"))) const olvero::SyncModuleApi* olvero_sync_module() {
  return &olvero::kApi;
}
