#pragma once

#include <CLI/CLI.hpp>

#include "platform/defaults/DefaultsLocation.h"

namespace olvero {

// `store get|put|delete`: raw access to the shared suite, like the platform's defaults tool.
void addStoreCommands(CLI::App& app, const DefaultsLocation& store);

}  // namespace olvero
