#pragma once

#include <CLI/CLI.hpp>
#include <vector>

#include "platform/widgets/WidgetConfiguration.h"

namespace olvero {

// `desktop add`, `remove`, `move`, `resize` and `list`: they edit desktop.ini, which a running
// host watches and applies as soon as it changes. Each edit goes through editPlacements (one at a
// time, the file replaced whole); `list` reads the file as the host does (readPlacementFileAt)
// and names on stderr each group the host leaves out.
void addArrangeCommands(CLI::App& desktop, const std::vector<WidgetConfiguration>& widgets);

}  // namespace olvero
