#pragma once

#include "desktop/ControlModuleApi.h"
#include "desktop/DesktopModuleApi.h"

namespace olvero {

// The desktop host's module, loaded on first use and kept until the process ends (GTK cannot
// be unloaded). Throws CommandError saying where it looked when no usable module is found.
const DesktopModuleApi& desktopModule();

// The environment variable that names the control module's file. When it is set, that file
// alone is tried, as for the renderer module.
inline constexpr char kControlModuleVariable[] = "OLVERO_WIDGETS_CONTROL_MODULE";

// The host's remote control (reload, status), which loads GIO but not the toolkit. Throws
// CommandError as desktopModule() does.
const ControlModuleApi& controlModule();

// Whether a desktop host may run for this user: one holds the lock of desktopHostLockPath.
// Cheap, without loading the module, for `write` to skip the bus when none runs.
bool desktopHostMayRun();

}  // namespace olvero
