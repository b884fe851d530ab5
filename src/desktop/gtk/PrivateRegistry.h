#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace olvero {

// The compositor's globals, asked on an event queue of the caller's own, so that GTK's events
// are neither read nor held up (GTK 3 keeps the registry it binds from to itself). Objects bound
// through it live on that queue too; `roundTrip` waits for their answers. Everything it made goes
// with it, queue last; what the caller bound, the caller destroys first.
class PrivateRegistry {
 public:
  struct Global {
    std::uint32_t name = 0;
    std::string interface;
    std::uint32_t version = 0;
  };

  explicit PrivateRegistry(wl_display* display);
  ~PrivateRegistry();
  PrivateRegistry(const PrivateRegistry&) = delete;
  PrivateRegistry& operator=(const PrivateRegistry&) = delete;

  const std::vector<Global>& globals() const { return globals_; }
  // The global of this interface at `version` or later; nothing when there is none.
  const Global* find(std::string_view interface, std::uint32_t version = 1) const;
  void* bind(const Global& global, const wl_interface& interface, std::uint32_t version) const;
  void roundTrip() const;

 private:
  static void onGlobal(void* data, wl_registry*, std::uint32_t name, const char* interface,
                       std::uint32_t version) noexcept;
  static void onGlobalRemove(void*, wl_registry*, std::uint32_t) noexcept {}
  static constexpr wl_registry_listener kListener{onGlobal, onGlobalRemove};

  wl_display* display_;
  wl_event_queue* queue_;
  wl_display* wrapped_;
  wl_registry* registry_;
  std::vector<Global> globals_;
};

}  // namespace olvero
