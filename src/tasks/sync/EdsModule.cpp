#include <dlfcn.h>

#include <filesystem>
#include <string>

#include "tasks/sync/EdsModuleApi.h"

#ifndef OLVERO_EDS_MODULE_NAME
#define OLVERO_EDS_MODULE_NAME "olvero-widgets-eds.so"
#endif

namespace olvero {

const EdsModuleApi* edsModule(std::string& error) {
  // The libraries it brings register GLib types that cannot be unloaded: opened once, for good.
  static const EdsModuleApi* api = nullptr;
  static std::string failure;
  if (api != nullptr) return api;
  if (!failure.empty()) {
    error = failure;
    return nullptr;
  }
  Dl_info self{};
  dladdr(reinterpret_cast<void*>(&edsModule), &self);
  const std::filesystem::path file =
      std::filesystem::path(self.dli_fname ? self.dli_fname : "").parent_path() / OLVERO_EDS_MODULE_NAME;
  void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    const char* reason = dlerror();
    failure = "cannot load " + file.string() + ": " + (reason ? reason : "unknown error");
  } else if (auto entry = reinterpret_cast<const EdsModuleApi* (*)()>(dlsym(module, kEdsModuleSymbol)); !entry) {
    failure = file.string() + " is not the Evolution module";
  } else if (const EdsModuleApi* found = entry(); found == nullptr || found->version != kEdsModuleVersion) {
    failure = file.string() + " is an Evolution module of another version";
  } else {
    api = found;
  }
  error = failure;
  return api;
}

}  // namespace olvero
