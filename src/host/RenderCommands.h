#pragma once

#include <CLI/CLI.hpp>
#include <vector>

#include "host/Localization.h"
#include "platform/defaults/DefaultsLocation.h"
#include "platform/widgets/WidgetConfiguration.h"

namespace olvero {

// `render`: one widget as an image file, PNG or SVG by the file's extension.
// `gallery`: every widget in every size and both schemes, as PNG files and an index.html that
// shows them labelled, the way the platform's widget gallery offers them.
// Both in the language `locale` chooses.
void addRenderCommands(CLI::App& app, const std::vector<WidgetConfiguration>& widgets, const DefaultsLocation& store,
                       const LocaleChoice& locale);

}  // namespace olvero
