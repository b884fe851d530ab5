/*
 * Reads org.gnome.mutter's experimental-features list and reports whether it holds
 * scale-monitor-framebuffer.
 */
#include "desktop/gtk/MutterLayout.h"

#include <gio/gio.h>

#include "desktop/GlibHandles.h"

namespace olvero {

bool mutterLaysOutLogicalPixels() {
  GSettingsSchemaSource* source = g_settings_schema_source_get_default();
  if (!source) return false;
  const GlibOwned<GSettingsSchema, g_settings_schema_unref> schema(
      g_settings_schema_source_lookup(source, "org.gnome.mutter", TRUE));
  // Without the schema or the key, as outside GNOME, the default device-pixel layout is assumed.
  if (!schema || !g_settings_schema_has_key(schema.get(), "experimental-features")) return false;
  const GObjectRef<GSettings> settings(g_settings_new_full(schema.get(), nullptr, nullptr));
  const GlibOwned<gchar*, g_strfreev> features(g_settings_get_strv(settings.get(), "experimental-features"));
  return g_strv_contains(features.get(), "scale-monitor-framebuffer");
}

}  // namespace olvero
