/*
 * Finds the module file beside the one containing this code and returns one symbol from it.
 */
#include "tasks/sync/SiblingModule.h"

#include <dlfcn.h>

#include <filesystem>

namespace olvero {

void* siblingModuleSymbol(const char* fileName, const char* symbol, std::string& error) {
  Dl_info self{};
  dladdr(reinterpret_cast<void*>(&siblingModuleSymbol), &self);
  const std::filesystem::path file =
      std::filesystem::path(self.dli_fname ? self.dli_fname : "").parent_path() / fileName;
  // RTLD_LOCAL keeps its symbols out of the global scope; the handle is never closed.
  void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    const char* reason = dlerror();
    error = "cannot load " + file.string() + ": " + (reason ? reason : "unknown error");
    return nullptr;
  }
  void* found = dlsym(module, symbol);
  if (found == nullptr) error = file.string() + " has no " + symbol;
  return found;
}

}  // namespace olvero
