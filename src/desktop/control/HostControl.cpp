/*
 * Reaches a running desktop host over the D-Bus session bus. callHost makes one blocking call to
 * the host's well-known name and sorts the outcome into a reply, "no host", or a failure message.
 * reloadRunningHost and runningHostStatus turn that outcome into command answers.
 */
#include "desktop/control/HostControl.h"

#include <gio/gio.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "desktop/DesktopStatus.h"
#include "desktop/GlibHandles.h"

namespace olvero {
namespace {

constexpr int kCallTimeoutMilliseconds = 5000;
constexpr char kNoHost[] = "no desktop host runs in this session (start one with `olvero-widgets desktop`)";

// Whether `error` says that nobody owns the host's name: no host runs.
bool meansNoHost(const GError* error) {
  // Either error means no process owns the host's name. Any other error counts as a real failure.
  return g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_SERVICE_UNKNOWN) ||
         g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_NAME_HAS_NO_OWNER);
}

struct Call {
  OwnedVariant reply;
  bool noHost = false;
  std::string failure;
};

}  // namespace

bool sessionBusExists() {
  // A set, non-empty address wins. Otherwise the `bus` socket in the user's runtime folder is
  // looked for, and a filesystem error counts as no bus.
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return true;
  std::error_code error;
  return std::filesystem::exists(std::filesystem::path(g_get_user_runtime_dir()) / "bus", error);
}

namespace {

Call callHost(const char* interface, const char* method, GVariant* parameters, const GVariantType* replyType) {
  // A floating argument is owned here until the call takes it.
  const OwnedVariant arguments(parameters ? g_variant_ref_sink(parameters) : nullptr);
  Call call;
  if (!sessionBusExists()) {
    call.noHost = true;
    return call;
  }
  GlibError error;
  const GObjectRef<GDBusConnection> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, error.out()));
  if (!bus) {
    // Without a session bus there is no session host either.
    call.noHost = true;
    return call;
  }
  // NO_AUTO_START keeps the bus from launching a host just to answer. The call blocks for up to
  // five seconds.
  call.reply.reset(g_dbus_connection_call_sync(bus.get(), kDesktopApplicationId, kDesktopObjectPath, interface, method,
                                               arguments.get(), replyType, G_DBUS_CALL_FLAGS_NO_AUTO_START,
                                               kCallTimeoutMilliseconds, nullptr, error.out()));
  if (!call.reply) {
    call.noHost = meansNoHost(error.get());
    call.failure = error.message();
  }
  return call;
}

}  // namespace

DesktopAnswer reloadRunningHost(const std::string& kind) {
  GVariantBuilder arguments;
  g_variant_builder_init(&arguments, G_VARIANT_TYPE("av"));
  g_variant_builder_add(&arguments, "v", g_variant_new_string(kind.c_str()));
  // The arguments follow org.gtk.Actions.Activate: the action name, its parameter wrapped in a
  // variant array, and empty platform data (a null builder gives an empty dictionary).
  GVariant* parameters = g_variant_new("(sava{sv})", "reload", &arguments, nullptr);
  Call call = callHost("org.gtk.Actions", "Activate", parameters, nullptr);
  // A reply means the action ran. No running host means nothing needs reloading. Both return an
  // empty, successful answer.
  if (call.reply) return {};
  if (call.noHost) return {};
  return {.status = 1, .out = {}, .err = "cannot ask the desktop host to reload: " + call.failure};
}

DesktopAnswer runningHostStatus(bool json) {
  Call call = callHost(kDesktopStatusInterface, "Status", nullptr, G_VARIANT_TYPE("(s)"));
  if (!call.reply) {
    return {.status = 1, .out = {}, .err = call.noHost ? kNoHost : "cannot ask the desktop host: " + call.failure};
  }
  const gchar* text = nullptr;
  g_variant_get(call.reply.get(), "(&s)", &text);
  // Parsed without exceptions: text that is not JSON gives a discarded value.
  const auto status = nlohmann::ordered_json::parse(text, nullptr, false);
  if (status.is_discarded()) return {.status = 1, .out = {}, .err = "the desktop host answered no status document"};
  return {.status = 0, .out = json ? desktopStatusDocument(status, 2) + '\n' : desktopStatusText(status), .err = {}};
}

}  // namespace olvero
