#pragma once

#include <string>

namespace olvero {

// Opens the module `fileName` that sits beside the module holding this code, for good (the
// libraries such modules bring register GLib types, which cannot be unloaded), and returns the
// address of its `symbol`; none, with the reason in `error`, when it cannot.
void* siblingModuleSymbol(const char* fileName, const char* symbol, std::string& error);

}  // namespace olvero
