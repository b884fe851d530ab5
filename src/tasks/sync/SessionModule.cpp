/*
 * Loads the session module that sits beside this one once, checks its version, and caches either
 * its function table or the reason it failed.
 */
#include <string>

#include "tasks/sync/SessionModuleApi.h"
#include "tasks/sync/SiblingModule.h"

#ifndef OLVERO_SESSION_MODULE_NAME
#define OLVERO_SESSION_MODULE_NAME "olvero-widgets-session.so"
#endif

namespace olvero {

const SessionModuleApi* sessionModule(std::string& error) {
  // Opened once, for good: a failure is told again each time it is asked for.
  static const SessionModuleApi* api = nullptr;
  static std::string failure;
  // Success and failure both live in statics, so a failed load is never retried and each call
  // hands back the same reason; on success error is emptied.
  if (api != nullptr) return api;
  if (failure.empty()) {
    std::string reason;
    if (auto entry = reinterpret_cast<const SessionModuleApi* (*)()>(
            siblingModuleSymbol(OLVERO_SESSION_MODULE_NAME, kSessionModuleSymbol, reason));
        entry == nullptr) {
      failure = reason;
    } else if (const SessionModuleApi* found = entry(); found == nullptr || found->version != kSessionModuleVersion) {
      failure = std::string(OLVERO_SESSION_MODULE_NAME) + " is a session module of another version";
    } else {
      api = found;
    }
  }
  error = failure;
  return api;
}

bool edsRegistryOnBus() {
  std::string error;
  const SessionModuleApi* module = sessionModule(error);
  // The reason is dropped: a module that cannot load reads as no registry.
  return module != nullptr && module->edsRegistryOnBus();
}

}  // namespace olvero
