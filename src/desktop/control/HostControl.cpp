#include "desktop/control/HostControl.h"

#include <gio/gio.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "desktop/DesktopStatus.h"

namespace olvero {
namespace {

constexpr int kCallTimeoutMilliseconds = 5000;
constexpr char kNoHost[] = "no desktop host runs in this session (start one with `olvero-widgets desktop`)";

// Whether `error` says that nobody owns the host's name: no host runs.
bool meansNoHost(const GError* error) {
  return g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_SERVICE_UNKNOWN) ||
         g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_NAME_HAS_NO_OWNER);
}

struct Call {
  GVariant* reply = nullptr;
  bool noHost = false;
  std::string failure;
};

}  // namespace

bool sessionBusExists() {
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return true;
  std::error_code error;
  return std::filesystem::exists(std::filesystem::path(g_get_user_runtime_dir()) / "bus", error);
}

namespace {

Call callHost(const char* interface, const char* method, GVariant* parameters, const GVariantType* replyType) {
  Call call;
  if (!sessionBusExists()) {
    if (parameters) g_variant_unref(g_variant_ref_sink(parameters));
    call.noHost = true;
    return call;
  }
  GError* error = nullptr;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (!bus) {
    // Without a session bus there is no session host either.
    g_error_free(error);
    if (parameters) g_variant_unref(g_variant_ref_sink(parameters));
    call.noHost = true;
    return call;
  }
  call.reply = g_dbus_connection_call_sync(bus, kDesktopApplicationId, kDesktopObjectPath, interface, method,
                                           parameters, replyType, G_DBUS_CALL_FLAGS_NO_AUTO_START,
                                           kCallTimeoutMilliseconds, nullptr, &error);
  if (!call.reply) {
    call.noHost = meansNoHost(error);
    call.failure = error->message;
    g_error_free(error);
  }
  g_object_unref(bus);
  return call;
}

}  // namespace

DesktopAnswer reloadRunningHost(const std::string& kind) {
  GVariantBuilder arguments;
  g_variant_builder_init(&arguments, G_VARIANT_TYPE("av"));
  g_variant_builder_add(&arguments, "v", g_variant_new_string(kind.c_str()));
  GVariant* parameters = g_variant_new("(sava{sv})", "reload", &arguments, nullptr);
  Call call = callHost("org.gtk.Actions", "Activate", parameters, nullptr);
  if (call.reply) {
    g_variant_unref(call.reply);
    return {};
  }
  if (call.noHost) return {};
  return {.status = 1, .out = {}, .err = "cannot ask the desktop host to reload: " + call.failure};
}

DesktopAnswer runningHostStatus(bool json) {
  Call call = callHost(kDesktopStatusInterface, "Status", nullptr, G_VARIANT_TYPE("(s)"));
  if (!call.reply) {
    return {.status = 1, .out = {}, .err = call.noHost ? kNoHost : "cannot ask the desktop host: " + call.failure};
  }
  const gchar* text = nullptr;
  g_variant_get(call.reply, "(&s)", &text);
  const auto status = nlohmann::ordered_json::parse(text, nullptr, false);
  g_variant_unref(call.reply);
  if (status.is_discarded()) return {.status = 1, .out = {}, .err = "the desktop host answered no status document"};
  return {.status = 0, .out = json ? status.dump(2) + '\n' : desktopStatusText(status), .err = {}};
}

}  // namespace olvero
