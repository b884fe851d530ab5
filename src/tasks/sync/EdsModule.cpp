/*
 * Loads the Evolution module beside this one at most once per process. It caches either the
 * module's table or the reason it cannot be used, and later calls return the cached result.
 */
#include <string>

#include "tasks/sync/EdsModuleApi.h"
#include "tasks/sync/SiblingModule.h"

#ifndef OLVERO_EDS_MODULE_NAME
#define OLVERO_EDS_MODULE_NAME "olvero-widgets-eds.so"
#endif

namespace olvero {

const EdsModuleApi* edsModule(std::string& error) {
  // Opened once, for good: a failure is told again each time it is asked for.
  static const EdsModuleApi* api = nullptr;
  static std::string failure;
  if (api != nullptr) return api;
  if (failure.empty()) {
    std::string reason;
    if (auto entry = reinterpret_cast<const EdsModuleApi* (*)()>(
            siblingModuleSymbol(OLVERO_EDS_MODULE_NAME, kEdsModuleSymbol, reason));
        entry == nullptr) {
      failure = reason;
    } else if (const EdsModuleApi* found = entry(); found == nullptr || found->version != kEdsModuleVersion) {
      failure = std::string(OLVERO_EDS_MODULE_NAME) + " is an Evolution module of another version";
    } else {
      api = found;
    }
  }
  // The error is set on every call, and it is empty once the module has loaded.
  error = failure;
  return api;
}

}  // namespace olvero
