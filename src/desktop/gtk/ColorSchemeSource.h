#pragma once

#include <gio/gio.h>

#include <functional>
#include <optional>
#include <string>

#include "desktop/DesktopModuleApi.h"
#include "desktop/GlibHandles.h"
#include "platform/views/Color.h"

namespace olvero {

// The desktop's light or dark setting: the `color-scheme` of `org.freedesktop.appearance` from
// the XDG desktop portal's settings (1 is dark, anything else light), read at start and followed
// through its SettingChanged signal. Without a portal, GTK's
// `gtk-application-prefer-dark-theme`, followed as it changes.
class ColorSchemeSource {
 public:
  explicit ColorSchemeSource(std::function<void(ColorScheme)> onChange);
  ColorSchemeSource(const ColorSchemeSource&) = delete;
  ColorSchemeSource& operator=(const ColorSchemeSource&) = delete;

  ColorScheme scheme() const { return scheme_; }
  // "portal" or "GTK settings".
  const char* origin() const { return portal_ ? "the desktop portal" : "GTK's settings"; }

  // The scheme to draw in: the one chosen on the command line, or the desktop's (`source`'s,
  // light without one).
  static ColorScheme chosen(SchemeChoice choice, const ColorSchemeSource* source);

  // The portal's answer on `connection`, when it has one: ReadOne, else the older Read, whose
  // value comes wrapped twice.
  static std::optional<ColorScheme> readPortal(GDBusConnection* connection);

 private:
  static void onSettingChanged(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                               GVariant* parameters, gpointer self) noexcept;
  static void onPreferDark(GObject*, GParamSpec*, gpointer self) noexcept;
  void set(ColorScheme scheme);

  std::function<void(ColorScheme)> onChange_;
  ColorScheme scheme_ = ColorScheme::light;
  bool portal_ = false;
  BusSubscription subscription_;
  SignalConnection settingsHandler_;
};

}  // namespace olvero
