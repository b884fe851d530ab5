/*
 * Installs and enables the GNOME Shell extension for the current user and reports its state.
 * installShellExtension picks the first shipped folder that holds metadata.json. It links that
 * folder into the user's extensions folder unless it already sits in a folder the shell reads. It
 * then rewrites the shell's enabled and disabled lists in GSettings and asks a running shell, if
 * any, to enable the extension. shellExtensionState and that last step share extensionInfo and
 * stateOf, so both read the shell's answer the same way.
 */
#include "desktop/control/ShellExtensionSetup.h"

#include <gio/gio.h>

#include <string>
#include <system_error>

#include "desktop/GlibHandles.h"
#include "desktop/ShellExtension.h"
#include "desktop/control/HostControl.h"

namespace olvero {
namespace {

constexpr char kShellName[] = "org.gnome.Shell";
constexpr char kShellExtensionsPath[] = "/org/gnome/Shell";
constexpr char kShellExtensionsInterface[] = "org.gnome.Shell.Extensions";
constexpr char kShellSchema[] = "org.gnome.shell";
constexpr int kCallTimeoutMilliseconds = 5000;
// The extension's state as the shell's ExtensionUtils numbers it.
constexpr double kStateEnabled = 1;

std::filesystem::path extensionsFolder(const char* dataFolder) {
  return std::filesystem::path(dataFolder) / "gnome-shell" / "extensions" / kShellExtensionUuid;
}

// equivalent compares the files themselves, so a symlink to the folder or another spelling of its
// path matches. A missing path sets the error and gives false instead of throwing.
bool sameFolder(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code error;
  return std::filesystem::equivalent(a, b, error);
}

// The shell's answer to GetExtensionInfo (a{sv}); nothing without a shell on the bus.
OwnedVariant extensionInfo(GDBusConnection* bus) {
  // Without a bus no call is made. Any call error is dropped and gives a null reply, which stateOf
  // reads as no shell.
  if (!bus) return OwnedVariant(nullptr);
  return OwnedVariant(g_dbus_connection_call_sync(bus, kShellName, kShellExtensionsPath, kShellExtensionsInterface,
                                                  "GetExtensionInfo", g_variant_new("(s)", kShellExtensionUuid),
                                                  G_VARIANT_TYPE("(a{sv})"), G_DBUS_CALL_FLAGS_NO_AUTO_START,
                                                  kCallTimeoutMilliseconds, nullptr, nullptr));
}

ShellExtensionState stateOf(GVariant* info) {
  if (!info) return ShellExtensionState::noShell;
  // The reply tuple's one child is the field dictionary. An empty dictionary, or one without a
  // double "state", is read as unknown. Any state other than 1 counts as disabled.
  const OwnedVariant fields(g_variant_get_child_value(info, 0));
  if (g_variant_n_children(fields.get()) == 0) return ShellExtensionState::unknown;
  double state = 0;
  if (!g_variant_lookup(fields.get(), "state", "d", &state)) return ShellExtensionState::unknown;
  return state == kStateEnabled ? ShellExtensionState::enabled : ShellExtensionState::disabled;
}

GObjectRef<GDBusConnection> sessionBus() {
  // Checking for a bus first keeps GIO from starting one. The connection is null without a bus or
  // on error.
  return GObjectRef<GDBusConnection>(sessionBusExists() ? g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr)
                                                        : nullptr);
}

// Adds the extension to the shell's enabled-extensions (and takes it out of disabled-extensions).
std::string enableInSettings() {
  GSettingsSchemaSource* source = g_settings_schema_source_get_default();
  const GlibOwned<GSettingsSchema, g_settings_schema_unref> schema(
      source ? g_settings_schema_source_lookup(source, kShellSchema, TRUE) : nullptr);
  // The schema is looked up first because g_settings_new aborts on a schema that is not installed.
  if (!schema) return "GNOME Shell is not installed (its settings schema org.gnome.shell is missing)";
  const GObjectRef<GSettings> settings(g_settings_new(kShellSchema));
  // Removes every copy of the UUID, then appends one when `present`, so repeated runs leave
  // exactly one entry at the end. For example, [a, uuid, b] becomes [a, b, uuid].
  const auto edit = [&settings](const char* key, bool present) {
    const GlibOwned<gchar*, g_strfreev> values(g_settings_get_strv(settings.get(), key));
    std::vector<const gchar*> kept;
    for (gchar** value = values.get(); *value; ++value) {
      if (std::string(*value) != kShellExtensionUuid) kept.push_back(*value);
    }
    if (present) kept.push_back(kShellExtensionUuid);
    // The strv must end in NULL. The pointers in `kept` borrow from `values`, which lives until
    // after the set.
    kept.push_back(nullptr);
    g_settings_set_strv(settings.get(), key, kept.data());
  };
  edit("enabled-extensions", true);
  // Checked because writing a key the schema lacks aborts.
  if (g_settings_schema_has_key(schema.get(), "disabled-extensions")) edit("disabled-extensions", false);
  g_settings_sync();
  return {};
}

}  // namespace

ShellExtensionState shellExtensionState() {
  const GObjectRef<GDBusConnection> bus = sessionBus();
  const OwnedVariant info = extensionInfo(bus.get());
  return stateOf(info.get());
}

DesktopAnswer installShellExtension(const std::vector<std::filesystem::path>& shipped) {
  std::error_code error;
  const std::filesystem::path* found = nullptr;
  for (const std::filesystem::path& folder : shipped) {
    // The first folder with a metadata.json wins. `error` is overwritten on each test, so a folder
    // that cannot be read is simply passed over.
    if (std::filesystem::is_regular_file(folder / "metadata.json", error)) {
      found = &folder;
      break;
    }
  }
  if (!found) {
    std::string looked;
    for (const std::filesystem::path& folder : shipped) looked += (looked.empty() ? "" : ", ") + folder.string();
    return {.status = 1,
            .out = {},
            .err = "the GNOME Shell extension is not installed beside the tool (looked in " + looked + ")"};
  }
  std::string out;
  // The shell reads the user's folder and each system data folder.
  bool seen = sameFolder(*found, extensionsFolder(g_get_user_data_dir()));
  for (const gchar* const* folder = g_get_system_data_dirs(); *folder && !seen; ++folder) {
    seen = sameFolder(*found, extensionsFolder(*folder));
  }
  if (!seen) {
    const std::filesystem::path link = extensionsFolder(g_get_user_data_dir());
    // An existing link is replaced wherever it points. A real folder there is left alone, and the
    // install stops.
    if (std::filesystem::is_symlink(link, error)) {
      std::filesystem::remove(link, error);
    } else if (std::filesystem::exists(link, error)) {
      return {.status = 1,
              .out = {},
              .err = link.string() + " is another copy of the extension: remove it, then run this again"};
    }
    std::filesystem::create_directories(link.parent_path(), error);
    std::filesystem::create_directory_symlink(*found, link, error);
    if (error) return {.status = 1, .out = {}, .err = "cannot link " + link.string() + ": " + error.message()};
    out += "linked " + link.string() + " to " + found->string() + "\n";
  }

  // A missing shell schema stops here, but `out` already holds the link line, so the user still
  // learns what was done.
  if (std::string problem = enableInSettings(); !problem.empty()) return {.status = 1, .out = out, .err = problem};
  const GObjectRef<GDBusConnection> bus = sessionBus();
  const OwnedVariant info = extensionInfo(bus.get());
  // The state is read after the settings write. A shell that knows the extension, disabled or
  // enabled, is asked to enable it now. An unknown extension, or no shell at all, waits for the
  // next login.
  switch (stateOf(info.get())) {
    case ShellExtensionState::noShell:
      out += std::string("enabled ") + kShellExtensionUuid +
             ": GNOME Shell starts the widgets when you next log in to a GNOME session\n";
      break;
    case ShellExtensionState::unknown:
      out += std::string("enabled ") + kShellExtensionUuid +
             ": the running GNOME Shell loads new extensions only at login: log out and in again\n";
      break;
    case ShellExtensionState::disabled:
    case ShellExtensionState::enabled: {
      const OwnedVariant reply(
          g_dbus_connection_call_sync(bus.get(), kShellName, kShellExtensionsPath, kShellExtensionsInterface,
                                      "EnableExtension", g_variant_new("(s)", kShellExtensionUuid), nullptr,
                                      G_DBUS_CALL_FLAGS_NO_AUTO_START, kCallTimeoutMilliseconds, nullptr, nullptr));
      out += std::string("enabled ") + kShellExtensionUuid + ": GNOME Shell shows the widgets now\n";
      break;
    }
  }
  return {.status = 0, .out = out, .err = {}};
}

}  // namespace olvero
