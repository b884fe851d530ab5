#pragma once

#include <optional>
#include <string>

namespace olvero {

// What a GNOME session says of its scale, as found before the widgets' windows exist. GTK 3 on
// X11 takes its scale from GDK_SCALE or an XSETTINGS daemon, and a GNOME session under XWayland
// need provide neither: without being told, the widgets come out at half size on a scale-2
// monitor (mutter's default, physical layout, shows X11 windows pixel for pixel).
struct SessionScale {
  // GDK_SCALE as the environment gives it (the user's word, kept).
  std::optional<std::string> gdkScale;
  // The primary logical monitor's scale in Mutter's display configuration, and whether its
  // layout is logical (monitors sized in logical pixels, where mutter itself scales X11 windows
  // up from scale 1) rather than physical.
  std::optional<double> mutterScale;
  bool logicalLayout = false;
  // org.gnome.desktop.interface scaling-factor (0: chosen by the session).
  std::optional<unsigned> scalingFactor;
};

struct ToolkitScale {
  // The scale the toolkit is told to draw at; none: it keeps its own (GDK_SCALE, XSETTINGS, 1).
  std::optional<int> scale;
  // Where the scale comes from and what is drawn, for `desktop doctor`: one sentence without a
  // full stop.
  std::string said;
  bool operator==(const ToolkitScale&) const = default;
};

// The scale for X11 windows under GNOME: GDK_SCALE where set; else Mutter's scale when the
// layout is physical (a fractional one, which mutter offers only in the logical layout, rounded
// up: sharp, a little large); none in the logical layout, where mutter scales X11 windows itself;
// else a scaling-factor of 2 or more. A scale of 1 is no change and is not set.
ToolkitScale chooseToolkitScale(const SessionScale& session);

}  // namespace olvero
