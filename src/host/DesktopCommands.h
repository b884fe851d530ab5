#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "host/Localization.h"
#include "platform/defaults/DefaultsLocation.h"
#include "platform/widgets/WidgetConfiguration.h"

namespace olvero {

// `desktop` (the widgets on the desktop, in the foreground), `desktop status [--json]`,
// `desktop doctor`, and `reload [--kind KIND]`, the stand-in of the platform's call that asks
// the host to reload timelines.
void addDesktopCommands(CLI::App& app, const std::vector<WidgetConfiguration>& widgets, const DefaultsLocation& store,
                        const LocaleChoice& locale);

// What the companion does after writing the document "reminders" or "suggestions": asks a
// running host to reload the widgets that show it. Nothing happens, quickly, when no host runs.
void reloadDesktopHostAfterWriting(const std::string& document);

}  // namespace olvero
