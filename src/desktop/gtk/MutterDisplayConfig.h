#pragma once

#include <gio/gio.h>

#include <functional>
#include <optional>
#include <string>

#include "desktop/GlibHandles.h"
#include "desktop/MutterDisplayState.h"

namespace olvero {

// Mutter's display configuration in a GNOME session, from the session bus. Read once when made,
// waiting for the answer: the toolkit's scale needs it before any window exists, and the first
// placement names the monitors by it. Once followed, read again without waiting: after each
// change of the monitors, and when mutter's name gets an owner after a read that found none or
// had no answer in time (the shell starting the host as it starts itself, or too busy to
// answer); each read that comes in is told. Never on a timer. Nothing without a session bus.
class MutterDisplayConfig {
 public:
  MutterDisplayConfig();
  MutterDisplayConfig(const MutterDisplayConfig&) = delete;
  MutterDisplayConfig& operator=(const MutterDisplayConfig&) = delete;
  // Cancels a read under way and stops watching the name.
  ~MutterDisplayConfig();

  // The configuration as last read; nothing when that read failed.
  const std::optional<MutterDisplayState>& state() const { return state_; }
  // Calls `onRead` on the main loop after each read from now on.
  void follow(std::function<void()> onRead);
  // The toolkit says the monitors changed, which mutter did first: reads again (once more after
  // the read under way, when there is one).
  void monitorsChanged();

 private:
  void readLater();
  static void onReply(GObject* bus, GAsyncResult* result, gpointer self) noexcept;
  static void onNameOwned(GDBusConnection*, const gchar*, const gchar* owner, gpointer self) noexcept;

  GObjectRef<GDBusConnection> bus_;
  std::optional<MutterDisplayState> state_;
  std::function<void()> onRead_;
  GObjectRef<GCancellable> cancel_;
  guint watch_ = 0;
  std::string owner_;  // mutter's unique name on the bus, once seen
  bool reading_ = false;
  bool readAgain_ = false;
};

}  // namespace olvero
