/*
 * Finds out whether the desktop prefers a light or dark scheme, and keeps following it. The
 * constructor first asks the XDG portal's Settings interface on the session bus and, if it
 * answers, subscribes to its SettingChanged signal. If the portal gives no answer, it reads GTK's
 * prefer-dark property and connects to that property's notify signal instead. Both callbacks run
 * inside atCallbackEdge and end in set, which calls onChange only when the scheme really differs.
 * chosen lets a light or dark choice override the source.
 */
#include "desktop/gtk/ColorSchemeSource.h"

#include <gtk/gtk.h>

#include <cstring>

#include "desktop/CallbackEdge.h"

namespace olvero {
namespace {

constexpr char kPortalName[] = "org.freedesktop.portal.Desktop";
constexpr char kPortalPath[] = "/org/freedesktop/portal/desktop";
constexpr char kSettingsInterface[] = "org.freedesktop.portal.Settings";
constexpr char kNamespace[] = "org.freedesktop.appearance";
constexpr char kKey[] = "color-scheme";
constexpr int kPortalTimeoutMilliseconds = 1000;

ColorScheme schemeOf(GVariant* value) {
  // Unwrap variants until the number.
  OwnedVariant inner(g_variant_ref(value));
  while (g_variant_is_of_type(inner.get(), G_VARIANT_TYPE_VARIANT)) inner.reset(g_variant_get_variant(inner.get()));
  const bool dark = g_variant_is_of_type(inner.get(), G_VARIANT_TYPE_UINT32) && g_variant_get_uint32(inner.get()) == 1;
  return dark ? ColorScheme::dark : ColorScheme::light;
}

// The portal's answer to `method`; nothing when it gives none, and `absent` set when there is no
// portal at all (so that the older method need not be tried).
std::optional<ColorScheme> callPortal(GDBusConnection* connection, const char* method, bool& absent) {
  GlibError error;
  const OwnedVariant reply(g_dbus_connection_call_sync(
      connection, kPortalName, kPortalPath, kSettingsInterface, method, g_variant_new("(ss)", kNamespace, kKey),
      G_VARIANT_TYPE("(v)"), G_DBUS_CALL_FLAGS_NONE, kPortalTimeoutMilliseconds, nullptr, error.out()));
  if (!reply) {
    // Only these two errors mean there is no portal. A timeout or an unknown ReadOne leaves absent
    // false, so readPortal still tries Read.
    absent = g_error_matches(error.get(), G_DBUS_ERROR, G_DBUS_ERROR_SERVICE_UNKNOWN) ||
             g_error_matches(error.get(), G_DBUS_ERROR, G_DBUS_ERROR_NAME_HAS_NO_OWNER);
    return std::nullopt;
  }
  const OwnedVariant value(g_variant_get_child_value(reply.get(), 0));
  return schemeOf(value.get());
}

bool prefersDark() {
  GtkSettings* settings = gtk_settings_get_default();
  gboolean dark = FALSE;
  if (settings) g_object_get(settings, "gtk-application-prefer-dark-theme", &dark, nullptr);
  return dark;
}

}  // namespace

ColorScheme ColorSchemeSource::chosen(SchemeChoice choice, const ColorSchemeSource* source) {
  switch (choice) {
    case SchemeChoice::light: return ColorScheme::light;
    case SchemeChoice::dark: return ColorScheme::dark;
    case SchemeChoice::system: break;
  }
  // If the choice is system but there is no source, the scheme is light.
  return source ? source->scheme() : ColorScheme::light;
}

std::optional<ColorScheme> ColorSchemeSource::readPortal(GDBusConnection* connection) {
  // Without a session bus there is nothing to ask, and the constructor falls back to GTK.
  if (!connection) return std::nullopt;
  bool absent = false;
  if (auto scheme = callPortal(connection, "ReadOne", absent)) return scheme;
  if (absent) return std::nullopt;
  return callPortal(connection, "Read", absent);
}

ColorSchemeSource::ColorSchemeSource(std::function<void(ColorScheme)> onChange) : onChange_(std::move(onChange)) {
  const GObjectRef<GDBusConnection> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr));
  if (auto scheme = readPortal(bus.get())) {
    portal_ = true;
    scheme_ = *scheme;
    // `this` is the signal's user data, so the object must outlive the subscription; copying is
    // deleted for this reason. The match is on the namespace as the first argument, so each key in
    // that namespace arrives, and the callback checks the key itself.
    subscription_ = BusSubscription(
        bus.get(), g_dbus_connection_signal_subscribe(bus.get(), kPortalName, kSettingsInterface, "SettingChanged",
                                                      kPortalPath, kNamespace, G_DBUS_SIGNAL_FLAGS_NONE,
                                                      &ColorSchemeSource::onSettingChanged, this, nullptr));
    return;
  }
  scheme_ = prefersDark() ? ColorScheme::dark : ColorScheme::light;
  if (GtkSettings* settings = gtk_settings_get_default()) {
    settingsHandler_ =
        SignalConnection(settings, g_signal_connect(settings, "notify::gtk-application-prefer-dark-theme",
                                                    G_CALLBACK(&ColorSchemeSource::onPreferDark), this));
  }
}

void ColorSchemeSource::set(ColorScheme scheme) {
  // A repeated report of the same value is ignored, so onChange fires once for each real change.
  if (scheme == scheme_) return;
  scheme_ = scheme;
  onChange_(scheme);
}

void ColorSchemeSource::onSettingChanged(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                                         GVariant* parameters, gpointer self) noexcept {
  // Checking the shape first means g_variant_get below never sees a format it doesn't match.
  if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(ssv)"))) return;
  const gchar* nameSpace = nullptr;
  const gchar* key = nullptr;
  GVariant* value = nullptr;
  // The &s strings are borrowed from parameters, while v returns a new reference that owned
  // releases.
  g_variant_get(parameters, "(&s&sv)", &nameSpace, &key, &value);
  const OwnedVariant owned(value);
  if (std::strcmp(nameSpace, kNamespace) == 0 && std::strcmp(key, kKey) == 0) {
    atCallbackEdge("following the light or dark setting",
                   [self, &owned] { static_cast<ColorSchemeSource*>(self)->set(schemeOf(owned.get())); });
  }
}

void ColorSchemeSource::onPreferDark(GObject*, GParamSpec*, gpointer self) noexcept {
  // The notification carries no value, so the property is read again.
  atCallbackEdge("following the light or dark setting", [self] {
    static_cast<ColorSchemeSource*>(self)->set(prefersDark() ? ColorScheme::dark : ColorScheme::light);
  });
}

}  // namespace olvero
