#pragma once

#include <CLI/CLI.hpp>

#include "host/Localization.h"
#include "platform/defaults/DefaultsLocation.h"

namespace olvero {

// `sync` and `sources list`: the reminders document kept from the user's task lists, through
// the sync module.
void addSyncCommands(CLI::App& app, const DefaultsLocation& store, const LocaleChoice& locale);

}  // namespace olvero
