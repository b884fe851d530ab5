/*
 * Gathers the compositor's globals on a private event queue. A display wrapper set to that queue
 * creates the registry, so the registry and what it binds deliver events only there. The
 * constructor's round trip fills the list before find or bind is used.
 */
#include "desktop/gtk/PrivateRegistry.h"

#include "desktop/CallbackEdge.h"

namespace olvero {

PrivateRegistry::PrivateRegistry(wl_display* display)
    : display_(display),
      queue_(wl_display_create_queue(display)),
      wrapped_(static_cast<wl_display*>(wl_proxy_create_wrapper(display))) {
  // Must come before the registry is made, because the registry takes its queue from the wrapper.
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapped_), queue_);
  registry_ = wl_display_get_registry(wrapped_);
  wl_registry_add_listener(registry_, &kListener, this);
  roundTrip();
}

// Reverse order of creation: the queue goes once nothing made here uses it.
PrivateRegistry::~PrivateRegistry() {
  wl_registry_destroy(registry_);
  wl_proxy_wrapper_destroy(wrapped_);
  wl_event_queue_destroy(queue_);
}

void PrivateRegistry::onGlobal(void* data, wl_registry*, std::uint32_t name, const char* interface,
                               std::uint32_t version) noexcept {
  auto* registry = static_cast<PrivateRegistry*>(data);
  atCallbackEdge("asking the compositor", [&] { registry->globals_.push_back({name, interface, version}); });
}

const PrivateRegistry::Global* PrivateRegistry::find(std::string_view interface, std::uint32_t version) const {
  for (const Global& global : globals_) {
    if (global.interface == interface && global.version >= version) return &global;
  }
  return nullptr;
}

void* PrivateRegistry::bind(const Global& global, const wl_interface& interface, std::uint32_t version) const {
  return wl_registry_bind(registry_, global.name, &interface, version);
}

void PrivateRegistry::roundTrip() const { wl_display_roundtrip_queue(display_, queue_); }

}  // namespace olvero
