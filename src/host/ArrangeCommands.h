#pragma once

#include <CLI/CLI.hpp>
#include <vector>

#include "platform/widgets/WidgetConfiguration.h"

namespace olvero {

// `desktop add`, `remove`, `move`, `resize` and `list`: they edit desktop.ini, which a running
// host watches and applies as soon as it changes. Each edit replaces the file whole (written
// beside it, then renamed over it), so the host never reads half of one; a file that is no key
// file is named with its line and left as it is.
void addArrangeCommands(CLI::App& desktop, const std::vector<WidgetConfiguration>& widgets);

}  // namespace olvero
