/*
 * Checks chooseDesktopSurface, which maps what a session offers (Wayland, layer shell, GNOME Shell
 * and its extension, XWayland) to a surface kind for the widgets. The result also says whether X11
 * is reached through XWayland, whether to leave the widgets to another host, and carries an
 * optional note for the user. The cases run from plain X11 to compositors lacking layer shell,
 * XWayland or both.
 */
#include <gtest/gtest.h>

#include <vector>

#include "desktop/DesktopSurface.h"

namespace olvero {
namespace {

TEST(DesktopSurfaceTest, TheBestSurfaceTheSessionOffers) {
  struct Case {
    const char* name;
    SessionOffer offer;
    DesktopSurface surface;
    bool throughXWayland;
    const char* noteHas;  // nullptr: no note
  };
  // Without Wayland the choice is X11 directly, even when nothing is offered; throughXWayland is
  // expected only when a Wayland session falls back to X11.
  const std::vector<Case> cases = {
      {"X11", {.xwayland = true}, DesktopSurface::x11, false, nullptr},
      {"no display at all", {}, DesktopSurface::x11, false, nullptr},
      {"sway or KDE: layer shell",
       {.wayland = true, .layerShell = true, .xwayland = true},
       DesktopSurface::layerShell,
       false,
       nullptr},
      {"GNOME, started by the extension",
       {.wayland = true, .gnomeShell = true, .shellExtension = true, .xwayland = true},
       DesktopSurface::shellWindow,
       false,
       nullptr},
      {"GNOME without the extension: XWayland, and how to get more",
       {.wayland = true, .gnomeShell = true, .xwayland = true},
       DesktopSurface::x11,
       true,
       "install-gnome-extension"},
      {"GNOME with the extension enabled, started by another (the session's autostart): leaves it to the "
       "extension's host",
       {.wayland = true, .gnomeShell = true, .xwayland = true, .shellExtensionEnabled = true},
       DesktopSurface::shellWindow,
       false,
       "leaves it to that one"},
      {"GNOME without XWayland either",
       {.wayland = true, .gnomeShell = true},
       DesktopSurface::plainWindow,
       false,
       "install-gnome-extension"},
      {"another compositor without layer shell: XWayland",
       {.wayland = true, .xwayland = true},
       DesktopSurface::x11,
       true,
       "offers no layer shell"},
      {"another compositor without layer shell or XWayland",
       {.wayland = true},
       DesktopSurface::plainWindow,
       false,
       "plain undecorated windows"},
  };
  for (const Case& c : cases) {
    const SurfaceChoice choice = chooseDesktopSurface(c.offer);
    EXPECT_EQ(choice.surface, c.surface) << c.name;
    EXPECT_EQ(choice.throughXWayland, c.throughXWayland) << c.name;
    // leave is expected exactly when GNOME Shell has the extension enabled but this process was
    // not started by it; only one case in the table meets that.
    EXPECT_EQ(choice.leave, c.offer.gnomeShell && c.offer.shellExtensionEnabled && !c.offer.shellExtension) << c.name;
    // A null noteHas demands that no note is given; otherwise the note must contain that text.
    if (c.noteHas) {
      ASSERT_TRUE(choice.note) << c.name;
      EXPECT_NE(choice.note->find(c.noteHas), std::string::npos) << c.name << ": " << *choice.note;
    } else {
      EXPECT_FALSE(choice.note) << c.name;
    }
  }
  // Only GNOME's users are sent to the GNOME Shell extension.
  EXPECT_EQ(chooseDesktopSurface({.wayland = true, .xwayland = true}).note->find("gnome"), std::string::npos);
}

}  // namespace
}  // namespace olvero
