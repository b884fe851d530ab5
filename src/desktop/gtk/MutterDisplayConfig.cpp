#include "desktop/gtk/MutterDisplayConfig.h"

#include "desktop/control/HostControl.h"

namespace olvero {
namespace {

// Mutter answers at once; a session without it (another compositor's) answers at once that no
// one owns the name.
constexpr int kMutterTimeoutMs = 5000;

}  // namespace

MutterDisplayConfig::MutterDisplayConfig()
    : bus_(sessionBusExists() ? g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr) : nullptr) {
  read();
}

const std::optional<MutterDisplayState>& MutterDisplayConfig::state() {
  if (stale_) read();
  return state_;
}

void MutterDisplayConfig::read() {
  stale_ = false;
  state_.reset();
  if (!bus_) return;
  const GlibOwned<GVariant, g_variant_unref> reply(g_dbus_connection_call_sync(
      bus_.get(), "org.gnome.Mutter.DisplayConfig", "/org/gnome/Mutter/DisplayConfig", "org.gnome.Mutter.DisplayConfig",
      "GetCurrentState", nullptr, nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START, kMutterTimeoutMs, nullptr, nullptr));
  state_ = mutterDisplayState(reply.get());
}

}  // namespace olvero
