#pragma once

#include <gio/gio.h>

#include <optional>

#include "desktop/GlibHandles.h"
#include "desktop/MutterDisplayState.h"

namespace olvero {

// Mutter's display configuration in a GNOME session, read from the session bus when it is made
// and again when asked for after the monitors changed: once a change, never on a timer.
// Nothing without a session bus or when no one answers for mutter.
class MutterDisplayConfig {
 public:
  MutterDisplayConfig();
  MutterDisplayConfig(const MutterDisplayConfig&) = delete;
  MutterDisplayConfig& operator=(const MutterDisplayConfig&) = delete;

  // The configuration as last read, read anew first when the monitors changed since.
  const std::optional<MutterDisplayState>& state();
  // Called when the toolkit says the monitors changed: mutter changed its configuration first.
  void monitorsChanged() { stale_ = true; }

 private:
  void read();

  GObjectRef<GDBusConnection> bus_;
  std::optional<MutterDisplayState> state_;
  bool stale_ = false;
};

}  // namespace olvero
