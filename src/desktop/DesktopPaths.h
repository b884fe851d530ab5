#pragma once

#include <filesystem>
#include <optional>

namespace olvero {

// The files the desktop host and the tool agree on, without GLib.

// A running host holds a shared lock on this file (see DesktopHostLock.h), so that `write` can
// tell cheaply, without loading the toolkit or the bus, that no host needs telling: in
// $XDG_RUNTIME_DIR, else the user's cache folder; never in a folder shared with other users,
// where anyone could make the file first. Nothing when none of these is set.
std::optional<std::filesystem::path> desktopHostLockPath();

// $XDG_CONFIG_HOME/olvero-widgets/desktop.ini (XDG_CONFIG_HOME defaults to ~/.config); nothing
// when neither is usable.
std::optional<std::filesystem::path> placementFilePath();

}  // namespace olvero
