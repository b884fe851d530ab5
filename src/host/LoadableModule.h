#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "host/CommandError.h"

namespace olvero {

// Where the module file `fileName` is looked for, in order: beside the executable; in the
// installed library folder relative to it (../lib/olvero-widgets); at `buildPath`, where the
// build put it, for running the tool from the build tree (none when empty).
std::vector<std::filesystem::path> moduleCandidates(std::string_view fileName, std::string_view buildPath);

// Opens the module at `path` for good: the libraries a module brings register types with
// GLib that cannot be unloaded, so it is never closed. Null when the file is not there, or
// when it cannot be loaded, with the loader's reason added to `reasons`. A file shorter than
// its ELF headers say is refused before the loader maps it (it would raise SIGBUS).
void* openModule(const std::filesystem::path& path, std::string& reasons);
void* moduleSymbol(void* module, const char* name);

// The entry table of the first of `candidates` whose `symbol` returns one that `usable`
// accepts. Throws CommandError "FAILURE: no NAME module (looked for ...)", with why each
// candidate that was there could not serve.
template <class Api>
const Api& loadModule(const std::vector<std::filesystem::path>& candidates, const char* symbol,
                      bool (*usable)(const Api&), std::string_view name, std::string_view failure) {
  std::string looked;
  std::string reasons;
  for (const std::filesystem::path& candidate : candidates) {
    if (void* module = openModule(candidate, reasons)) {
      const auto entry = reinterpret_cast<const Api* (*)()>(moduleSymbol(module, symbol));
      if (const Api* api = entry ? entry() : nullptr; api && usable(*api)) return *api;
      reasons.append("; ").append(candidate.string()).append(" is not a ").append(name);
      reasons.append(" module of this version");
    }
    looked.append(looked.empty() ? "" : ", ").append(candidate.string());
  }
  throw CommandError(std::string(failure) + ": no " + std::string(name) + " module (looked for " + looked + ")" +
                     reasons);
}

}  // namespace olvero
