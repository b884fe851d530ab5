#pragma once

#include <filesystem>
#include <optional>

namespace olvero {

// The files the desktop host and the tool agree on, without GLib.

// A running host holds a shared lock on this file, so that `write` can tell cheaply, without
// loading the toolkit or the bus, that no host needs telling: in $XDG_RUNTIME_DIR, else the
// cache folder.
std::filesystem::path desktopHostLockPath();

// $XDG_CONFIG_HOME/olvero-widgets/desktop.ini (XDG_CONFIG_HOME defaults to ~/.config); nothing
// when neither is usable.
std::optional<std::filesystem::path> placementFilePath();

}  // namespace olvero
