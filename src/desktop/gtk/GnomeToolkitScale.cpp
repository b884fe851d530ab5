/*
 * Works out the session's scale on an X11 display and passes its sources to chooseToolkitScale,
 * which gives the window scale for GDK and a text naming where it came from. GDK_SCALE comes
 * first. Mutter's logical-monitor scale, its layout and GNOME's scaling-factor are read only when
 * GDK_SCALE is unset or empty, so a set GDK_SCALE leaves those fields empty.
 */
#include "desktop/gtk/GnomeToolkitScale.h"

#include <gdk/gdkx.h>
#include <gio/gio.h>

#include <cstdlib>

#include "desktop/GlibHandles.h"
#include "desktop/XWaylandScale.h"

namespace olvero {
namespace {

// The primary logical monitor's scale (the first one's, unless another is the primary), and the
// layout.
void readMutterScale(const MutterDisplayState& state, SessionScale& found) {
  // Later matches overwrite earlier ones: index 0 seeds the value, and a primary monitor further
  // on replaces it.
  for (std::size_t i = 0; i < state.logicalMonitors.size(); ++i) {
    if (i == 0 || state.logicalMonitors[i].primary) found.mutterScale = state.logicalMonitors[i].scale;
  }
  found.logicalLayout = state.logicalLayout;
}

std::optional<unsigned> readScalingFactor() {
  GSettingsSchemaSource* source = g_settings_schema_source_get_default();
  if (!source) return std::nullopt;
  const GlibOwned<GSettingsSchema, g_settings_schema_unref> schema(
      g_settings_schema_source_lookup(source, "org.gnome.desktop.interface", TRUE));
  // Looked up first, so a system without GNOME's schema or this key gives nothing instead of a
  // GSettings failure.
  if (!schema || !g_settings_schema_has_key(schema.get(), "scaling-factor")) return std::nullopt;
  const GObjectRef<GSettings> settings(g_settings_new_full(schema.get(), nullptr, nullptr));
  return g_settings_get_uint(settings.get(), "scaling-factor");
}

}  // namespace

std::optional<std::string> applyGnomeToolkitScale(GdkDisplay* display,
                                                  const std::optional<MutterDisplayState>& mutter) {
  // Other backends keep their own scaling: nothing is set and nothing is said.
  if (!GDK_IS_X11_DISPLAY(display)) return std::nullopt;
  SessionScale found;
  if (const char* value = std::getenv("GDK_SCALE")) found.gdkScale = value;
  // An empty GDK_SCALE counts as unset.
  if (!found.gdkScale || found.gdkScale->empty()) {
    if (mutter) readMutterScale(*mutter, found);
    found.scalingFactor = readScalingFactor();
  }
  const ToolkitScale chosen = chooseToolkitScale(found);
  if (chosen.scale) gdk_x11_display_set_window_scale(display, *chosen.scale);
  return chosen.said;
}

}  // namespace olvero
