#include "desktop/gtk/GnomeToolkitScale.h"

#include <gdk/gdkx.h>
#include <gio/gio.h>

#include <cstdlib>

#include "desktop/GlibHandles.h"
#include "desktop/XWaylandScale.h"
#include "desktop/control/HostControl.h"

namespace olvero {
namespace {

// Mutter's answer is quick; a session without it (another compositor's) answers at once that no
// one owns the name.
constexpr int kMutterTimeoutMs = 5000;
constexpr guint32 kLogicalLayoutMode = 1;  // META_LOGICAL_MONITOR_LAYOUT_MODE_LOGICAL

// The primary logical monitor's scale, and the layout, from GetCurrentState.
void readMutterScale(GDBusConnection* bus, SessionScale& found) {
  GlibError error;
  const GlibOwned<GVariant, g_variant_unref> reply(g_dbus_connection_call_sync(
      bus, "org.gnome.Mutter.DisplayConfig", "/org/gnome/Mutter/DisplayConfig", "org.gnome.Mutter.DisplayConfig",
      "GetCurrentState", nullptr, G_VARIANT_TYPE("(ua((ssss)a(siiddada{sv})a{sv})a(iiduba(ssss)a{sv})a{sv})"),
      G_DBUS_CALL_FLAGS_NO_AUTO_START, kMutterTimeoutMs, nullptr, error.out()));
  if (!reply) return;
  const GlibOwned<GVariant, g_variant_unref> logical(g_variant_get_child_value(reply.get(), 2));
  const gsize count = g_variant_n_children(logical.get());
  for (gsize i = 0; i < count; ++i) {
    const GlibOwned<GVariant, g_variant_unref> monitor(g_variant_get_child_value(logical.get(), i));
    const GlibOwned<GVariant, g_variant_unref> scale(g_variant_get_child_value(monitor.get(), 2));
    const GlibOwned<GVariant, g_variant_unref> primary(g_variant_get_child_value(monitor.get(), 4));
    // The first monitor, unless another is the primary one.
    if (i == 0 || g_variant_get_boolean(primary.get())) found.mutterScale = g_variant_get_double(scale.get());
  }
  const GlibOwned<GVariant, g_variant_unref> properties(g_variant_get_child_value(reply.get(), 3));
  guint32 mode = 0;
  if (g_variant_lookup(properties.get(), "layout-mode", "u", &mode)) found.logicalLayout = mode == kLogicalLayoutMode;
}

std::optional<unsigned> readScalingFactor() {
  GSettingsSchemaSource* source = g_settings_schema_source_get_default();
  if (!source) return std::nullopt;
  const GlibOwned<GSettingsSchema, g_settings_schema_unref> schema(
      g_settings_schema_source_lookup(source, "org.gnome.desktop.interface", TRUE));
  if (!schema || !g_settings_schema_has_key(schema.get(), "scaling-factor")) return std::nullopt;
  const GObjectRef<GSettings> settings(g_settings_new_full(schema.get(), nullptr, nullptr));
  return g_settings_get_uint(settings.get(), "scaling-factor");
}

}  // namespace

std::optional<std::string> applyGnomeToolkitScale(GdkDisplay* display) {
  if (!GDK_IS_X11_DISPLAY(display)) return std::nullopt;
  SessionScale found;
  if (const char* value = std::getenv("GDK_SCALE")) found.gdkScale = value;
  if (!found.gdkScale || found.gdkScale->empty()) {
    const GObjectRef<GDBusConnection> bus(sessionBusExists() ? g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr)
                                                             : nullptr);
    if (bus) readMutterScale(bus.get(), found);
    found.scalingFactor = readScalingFactor();
  }
  const ToolkitScale chosen = chooseToolkitScale(found);
  if (chosen.scale) gdk_x11_display_set_window_scale(display, *chosen.scale);
  return chosen.said;
}

}  // namespace olvero
