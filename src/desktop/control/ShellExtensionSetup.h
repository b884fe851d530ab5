#pragma once

#include <filesystem>
#include <vector>

#include "desktop/DesktopModuleApi.h"

namespace olvero {

// `desktop install-gnome-extension`: makes the GNOME Shell extension shipped with the tool (the
// first of `shipped` that holds one) one that the shell finds (a link in the user's extensions
// folder when the tool's copy is not in a folder the shell reads), and enables it for this user:
// through the running shell when it knows the extension already, else in the shell's settings,
// which the shell reads when the user next logs in.
DesktopAnswer installShellExtension(const std::vector<std::filesystem::path>& shipped);

// What the running shell says of the extension, for `desktop doctor`: enabled, installed but not
// enabled, unknown to it, or no GNOME Shell on the session bus.
enum class ShellExtensionState { noShell, unknown, disabled, enabled };
ShellExtensionState shellExtensionState();

}  // namespace olvero
