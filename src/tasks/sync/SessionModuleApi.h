#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace olvero {

// What `sync` asks of the desktop session through GIO: whether the session bus offers
// Evolution Data Server's registry, and the application that opens a widget's link. GIO and
// the eight libraries it brings (GObject, libmount, libselinux...) sit in a module of their
// own, which the sync module loads only for these: `sync --once` over files, and a running
// `sync` of files, which needs only GLib's main loop, load none of them. It sits beside the
// sync module.

inline constexpr int kSessionModuleVersion = 1;
inline constexpr char kSessionModuleSymbol[] = "olvero_session_module";

struct SessionModuleApi {
  int version = kSessionModuleVersion;
  // Whether the session bus offers the registry (activatable counts).
  bool (*edsRegistryOnBus)() = nullptr;
  // Opens what the widget link `url` asks for; empty once started, else why nothing was.
  std::string (*openWidgetLink)(const std::string& url,
                                const std::optional<std::filesystem::path>& sourcesFile) = nullptr;
};

// The module beside this one, loaded on first use; none (with the reason in `error`) when it
// cannot be.
const SessionModuleApi* sessionModule(std::string& error);

// Asks the session module; false when it cannot be loaded.
bool edsRegistryOnBus();

}  // namespace olvero
