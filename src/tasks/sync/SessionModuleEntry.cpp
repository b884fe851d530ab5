/*
 * Exports the session module's function table under the C symbol the loader looks up; each entry
 * wraps its call so an exception becomes false or a message.
 */
#include <exception>

#include "tasks/sync/EdsRegistryProbe.h"
#include "tasks/sync/OpenLink.h"
#include "tasks/sync/SessionModuleApi.h"

namespace olvero {
namespace {

// Nothing is thrown across the module's edge.
bool edsRegistryOnBusEntry() {
  try {
    return sessionBusOffersEdsRegistry();
  } catch (const std::exception&) {
    return false;
  }
}

std::string openEntry(const std::string& url, const std::optional<std::filesystem::path>& sourcesFile) {
  try {
    return openWidgetLink(url, sourcesFile);
  } catch (const std::exception& error) {
    return error.what();
  }
}

// Static storage, so the address returned below stays valid while the module is loaded.
constexpr SessionModuleApi kApi{kSessionModuleVersion, edsRegistryOnBusEntry, openEntry};

}  // namespace
}  // namespace olvero

extern "C" __attribute__((visibility("default"))) const olvero::SessionModuleApi* olvero_session_module() {
  return &olvero::kApi;
}
