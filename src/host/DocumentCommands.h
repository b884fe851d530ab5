#pragma once

#include <CLI/CLI.hpp>

#include "platform/defaults/DefaultsLocation.h"

namespace olvero {

// `write` and `check`: the companion application's side of the two shared documents.
void addDocumentCommands(CLI::App& app, const DefaultsLocation& store);

}  // namespace olvero
