#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "desktop/DesktopModuleApi.h"

namespace olvero {

// The running host's remote control as a module of its own: `reload`, `desktop status` and a
// `write` that tells a running host need only GIO to speak to it over the session bus, not the
// toolkit the host's module loads. Built from this source tree like the other modules.

inline constexpr int kControlModuleVersion = 2;
inline constexpr char kControlModuleSymbol[] = "olvero_control_module";

struct ControlModuleApi {
  int version = kControlModuleVersion;
  // Asks the host running in this session to reload the timelines of `kind` (empty: all).
  // No host: nothing to do, status 0.
  DesktopAnswer (*reload)(const std::string& kind) = nullptr;
  // The running host's status, as JSON or as text. No host: status 1 and a message.
  DesktopAnswer (*status)(bool json) = nullptr;
  // `desktop install-gnome-extension`: the GNOME Shell extension shipped in the first of these
  // folders that holds one, made visible to the shell and enabled for this user.
  DesktopAnswer (*installShellExtension)(const std::vector<std::filesystem::path>& shipped) = nullptr;
};

using ControlModuleEntry = const ControlModuleApi* (*)();

}  // namespace olvero
