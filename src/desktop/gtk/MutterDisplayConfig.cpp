#include "desktop/gtk/MutterDisplayConfig.h"

#include "desktop/CallbackEdge.h"
#include "desktop/control/HostControl.h"

namespace olvero {
namespace {

constexpr char kMutterName[] = "org.gnome.Mutter.DisplayConfig";
constexpr char kMutterPath[] = "/org/gnome/Mutter/DisplayConfig";
constexpr char kMutterInterface[] = "org.gnome.Mutter.DisplayConfig";
constexpr char kMethod[] = "GetCurrentState";
// What the first read waits for, before any window exists. Mutter answers at once; a session
// without it answers at once that no one owns the name. A read without waiting takes the bus's
// own timeout.
constexpr int kFirstReadTimeoutMs = 5000;

}  // namespace

MutterDisplayConfig::MutterDisplayConfig()
    : bus_(sessionBusExists() ? g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr) : nullptr),
      cancel_(g_cancellable_new()) {
  if (!bus_) return;
  const OwnedVariant reply(g_dbus_connection_call_sync(bus_.get(), kMutterName, kMutterPath, kMutterInterface, kMethod,
                                                       nullptr, nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START,
                                                       kFirstReadTimeoutMs, nullptr, nullptr));
  state_ = mutterDisplayState(reply.get());
}

MutterDisplayConfig::~MutterDisplayConfig() {
  g_cancellable_cancel(cancel_.get());
  if (watch_) g_bus_unwatch_name(watch_);
}

void MutterDisplayConfig::follow(std::function<void()> onRead) {
  onRead_ = std::move(onRead);
  if (!bus_ || watch_) return;
  watch_ = g_bus_watch_name_on_connection(bus_.get(), kMutterName, G_BUS_NAME_WATCHER_FLAGS_NONE,
                                          &MutterDisplayConfig::onNameOwned, nullptr, this, nullptr);
}

void MutterDisplayConfig::monitorsChanged() {
  if (!bus_) {
    if (onRead_) onRead_();
    return;
  }
  readLater();
}

void MutterDisplayConfig::readLater() {
  if (reading_) {
    readAgain_ = true;
    return;
  }
  reading_ = true;
  g_dbus_connection_call(bus_.get(), kMutterName, kMutterPath, kMutterInterface, kMethod, nullptr, nullptr,
                         G_DBUS_CALL_FLAGS_NO_AUTO_START, -1, cancel_.get(), &MutterDisplayConfig::onReply, this);
}

void MutterDisplayConfig::onReply(GObject* bus, GAsyncResult* result, gpointer self) noexcept {
  GlibError error;
  const OwnedVariant reply(g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), result, error.out()));
  // Cancelled: the configuration is gone, and `self` with it.
  if (g_error_matches(error.get(), G_IO_ERROR, G_IO_ERROR_CANCELLED)) return;
  auto* config = static_cast<MutterDisplayConfig*>(self);
  config->reading_ = false;
  config->state_ = mutterDisplayState(reply.get());
  if (config->readAgain_) {
    config->readAgain_ = false;
    config->readLater();
    return;
  }
  if (config->onRead_) atCallbackEdge("reading Mutter's display configuration", [config] { config->onRead_(); });
}

void MutterDisplayConfig::onNameOwned(GDBusConnection*, const gchar*, const gchar* owner, gpointer self) noexcept {
  auto* config = static_cast<MutterDisplayConfig*>(self);
  atCallbackEdge("following Mutter's display configuration", [config, owner] {
    // The first owner seen is the one the first read asked, unless that read had no answer; a
    // new one (the shell started again) has a configuration of its own.
    const bool first = config->owner_.empty();
    config->owner_ = owner;
    if (!first || !config->state_) config->readLater();
  });
}

}  // namespace olvero
