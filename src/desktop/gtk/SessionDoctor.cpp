/*
 * Builds the `desktop doctor` report. It first decides the surface the host would use, then opens
 * the display as the host would, forcing X11 when that choice goes through XWayland. With a
 * display it writes lines on the display, compositor, layer shell, shell extension, scale,
 * monitors and work areas. The session bus, portal, link handler, placement file and running host
 * are checked whether or not a display opened. The answer's status is always 0: the findings are
 * in its text.
 */
#include "desktop/gtk/SessionDoctor.h"

#include <gdk/gdkwayland.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "desktop/FractionalScale.h"
#include "desktop/GlibHandles.h"
#include "desktop/PlacementFile.h"
#include "desktop/ShellExtension.h"
#include "desktop/X11WidgetMode.h"
#include "desktop/control/HostControl.h"
#include "desktop/control/ShellExtensionSetup.h"
#include "desktop/gtk/ColorSchemeSource.h"
#include "desktop/gtk/GnomeToolkitScale.h"
#include "desktop/gtk/LayerShellOffer.h"
#include "desktop/gtk/MonitorNames.h"
#include "desktop/gtk/MutterDisplayConfig.h"
#include "desktop/gtk/OutputScale.h"
#include "desktop/gtk/SurfaceViewport.h"
#include "desktop/gtk/ToolkitStart.h"
#include "desktop/gtk/X11StackingWatcher.h"
#include "desktop/gtk/X11WindowManager.h"

namespace olvero {
namespace {

void line(std::ostringstream& out, const std::string& subject, const std::string& text) {
  out << subject << ": " << text << '\n';
}

// An unset variable reads as empty, the same as one set to nothing; the display messages below
// test only for emptiness.
std::string environmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The window manager, the desktop windows of other programs, and what the host does about them.
void diagnoseX11Desktop(std::ostringstream& out, GdkScreen* screen) {
  const std::optional<std::string> manager = x11WindowManagerName(gdk_screen_get_display(screen));
  const X11WidgetMode mode = x11WidgetMode(manager);
  std::string how = std::string(describe(mode));
  // An unmanaged mode gets no restack method in its line; every other mode also says how the
  // widgets are put back above a desktop window.
  if (mode != X11WidgetMode::unmanaged) {
    how += "; put back above another program's desktop window with " + std::string(toString(x11RestackMethod(screen)));
  }
  line(out, "window manager",
       (manager ? *manager : "none names itself (no _NET_SUPPORTING_WM_CHECK)") + ": the widgets are " + how);
  const std::vector<std::string> desktops = x11DesktopWindowClasses(screen);
  std::string found;
  // Joins the class names with commas: "a" then "b" gives "a, b".
  for (const std::string& name : desktops) found += (found.empty() ? "" : ", ") + name;
  line(out, "desktop window",
       desktops.empty() ? "none of another program's (no file manager draws the desktop)"
                        : found +
                              ": the widgets stand above it whenever the window manager raises it, and are "
                              "typed desktop then normal, so that a file manager starting later (nemo) still "
                              "draws its icons");
}

// Only enabled and disabled get their own text; unknown and noShell fall out of the switch to the
// "not loaded" line.
std::string shellExtensionReport(ShellExtensionState state) {
  switch (state) {
    case ShellExtensionState::enabled:
      return std::string(kShellExtensionUuid) +
             " is enabled: GNOME Shell runs the host and keeps its widgets below "
             "windows, out of the switcher and the overview, in the work area";
    case ShellExtensionState::disabled:
      return std::string(kShellExtensionUuid) + " is installed but not enabled: " + shellExtensionAdvice();
    case ShellExtensionState::unknown:
    case ShellExtensionState::noShell: break;
  }
  return std::string(kShellExtensionUuid) + " is not loaded by this GNOME Shell: " + shellExtensionAdvice();
}

}  // namespace

DesktopAnswer diagnoseSession(const DesktopHostOptions& options) {
  std::ostringstream out;
  const std::string wayland = environmentValue("WAYLAND_DISPLAY");
  const std::string x11 = environmentValue("DISPLAY");
  // The display the host would use: XWayland where that is the better choice.
  SessionOffer offer = sessionOfferBeforeToolkit();
  // The extension is asked about only in a GNOME Shell session, and elsewhere counts as noShell.
  // An enabled one is added to the offer so the surface choice counts it.
  const ShellExtensionState extension = offer.gnomeShell ? shellExtensionState() : ShellExtensionState::noShell;
  offer.shellExtension = offer.shellExtension || extension == ShellExtensionState::enabled;
  const SurfaceChoice choice = chooseDesktopSurface(offer);
  // Must come before the toolkit opens its display, so that GDK takes the X11 backend the host
  // would use.
  if (choice.throughXWayland) gdk_set_allowed_backends("x11");
  ToolkitStart toolkit(options, DrawAhead::nothing);
  // openDisplay's result is truthy on failure, so `opened` is its negation.
  const bool opened = !toolkit.openDisplay("desktop doctor");
  if (!opened) {
    // The Wayland variable is named whenever it is set, DISPLAY only otherwise.
    line(out, "display",
         wayland.empty() && x11.empty()
             ? "none (neither WAYLAND_DISPLAY nor DISPLAY is set): the host cannot show widgets here; "
               "`olvero-widgets render` and `gallery` still draw them"
             : "cannot open " + (wayland.empty() ? "DISPLAY=" + x11 : "WAYLAND_DISPLAY=" + wayland) +
                   ": the host cannot show widgets");
  } else {
    GdkDisplay* display = gdk_display_get_default();
    GdkScreen* screen = gdk_display_get_default_screen(display);
    if (GDK_IS_WAYLAND_DISPLAY(display)) {
      line(out, "display", "Wayland (" + wayland + ")");
      line(out, "compositor", "the Wayland compositor: corners are transparent");
      // The shell-window choice is reported without asking the compositor; only otherwise is the
      // layer shell offer checked.
      line(out, "layer shell",
           choice.surface == DesktopSurface::shellWindow
               ? "not offered (GNOME has none): the GNOME Shell extension stacks and places the widgets' windows"
           : compositorOffersLayerShell(display)
               ? "offered: each widget is a surface on the bottom layer, anchored to its output's top-left corner"
               : "not offered (GNOME has none): the widgets are plain undecorated windows that the compositor may "
                 "stack and list like any other");
    } else {
      line(out, "display", "X11 (" + x11 + ")");
      // The window-manager and desktop-window lines need a real X11 display; any other non-Wayland
      // backend gets only the compositor and layer shell lines.
      if (GDK_IS_X11_DISPLAY(display)) diagnoseX11Desktop(out, screen);
      line(out, "compositor",
           gdk_screen_is_composited(screen)
               ? "running: windows with an alpha channel, corners transparent"
               : "none: windows cut to the rounded outline by a shape, edge pixels blended with the background");
      // Through XWayland the note is cut at its first "; ", and a note without one is shown whole;
      // with no note, or off XWayland, the line says "not on X11".
      line(out, "layer shell",
           // The advice that follows the note is the extension's line below.
           choice.throughXWayland && choice.note ? choice.note->substr(0, choice.note->find("; ")) : "not on X11");
    }
    if (offer.gnomeShell) line(out, "gnome shell extension", shellExtensionReport(extension));
    // Read once: mutter gives the scale through XWayland and every session's monitor names.
    const std::optional<MutterDisplayState> mutter =
        offer.gnomeShell ? MutterDisplayConfig().state() : std::optional<MutterDisplayState>();
    // A scale line appears only when applyGnomeToolkitScale returns text; it is given the mutter
    // state, which may be empty.
    if (offer.gnomeShell) {
      if (const auto said = applyGnomeToolkitScale(display, mutter)) line(out, "scale", *said);
    }
    // Monitors are counted from the names list, and its i-th entry is paired with GDK's i-th
    // monitor in both loops below.
    const std::vector<MonitorName> named = monitorNames(display, mutter);
    const int monitors = static_cast<int>(named.size());
    const SurfaceViewport viewport(display);
    std::string names;
    for (int i = 0; i < monitors; ++i) {
      GdkMonitor* monitor = gdk_display_get_monitor(display, i);
      const MonitorName& name = named[static_cast<std::size_t>(i)];
      GdkRectangle area;
      gdk_monitor_get_geometry(monitor, &area);
      // Each entry is the connector, the geometry's size and the scale text: connector "DP-1" at
      // 2560 by 1440 gives "DP-1 2560x1440 at " and then monitorScaleText's words, with ", "
      // between monitors.
      names +=
          (i ? ", " : "") + name.connector + " " + std::to_string(area.width) + "x" + std::to_string(area.height) +
          " at " +
          monitorScaleText(gdk_monitor_get_scale_factor(monitor), monitorOutputScale(monitor), viewport.offered()) +
          (name.isPrimary ? " (primary)" : "");
      // The identity is added only when it is known and differs from the connector name.
      if (!name.identity.empty() && name.identity != name.connector) names += " (identity '" + name.identity + "')";
    }
    line(out, "monitors", monitors ? names : "none: nothing is placed until one appears");
    std::string areas;
    for (int i = 0; i < monitors; ++i) {
      GdkMonitor* monitor = gdk_display_get_monitor(display, i);
      GdkRectangle area;
      GdkRectangle work;
      gdk_monitor_get_geometry(monitor, &area);
      gdk_monitor_get_workarea(monitor, &work);
      // Offsets count from the monitor's corner: a monitor at (1920, 0) with its work area at
      // (1920, 32) is written "at (0, 32)".
      areas += (i ? ", " : "") + named[static_cast<std::size_t>(i)].connector + " " + std::to_string(work.width) + "x" +
               std::to_string(work.height) + " at (" + std::to_string(work.x - area.x) + ", " +
               std::to_string(work.y - area.y) + ")";
    }
    // With no monitors there is no work-area line; the monitors line already says so.
    if (monitors) {
      line(out, "work area",
           areas + (GDK_IS_WAYLAND_DISPLAY(display)
                        ? ": the compositor keeps the widgets clear of its panels"
                        : ": the widgets are kept inside it; positions count from the monitor's corner"));
    }
  }

  // Connects only when sessionBusExists says a bus is there; a null bus is still handed to
  // readPortal below.
  const GObjectRef<GDBusConnection> bus(sessionBusExists() ? g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr)
                                                           : nullptr);
  if (!bus) {
    line(out, "session bus",
         "none: the host cannot run one instance per session, nor be reached by `reload` or "
         "`desktop status`");
  }
  if (const auto scheme = ColorSchemeSource::readPortal(bus.get())) {
    line(out, "portal",
         "the desktop portal says color-scheme is " + std::string(toString(*scheme)) + ": the widgets follow it");
  } else {
    line(out, "portal",
         "no desktop portal answers color-scheme: the widgets follow GTK's "
         "gtk-application-prefer-dark-theme (or --scheme)");
  }

  // The handler's id may be null; it is then shown as "?".
  if (const GObjectRef<GAppInfo> handler(g_app_info_get_default_for_uri_scheme("olvero")); handler) {
    line(out, "links",
         std::string("olvero:// opens with ") + g_app_info_get_name(handler.get()) + " (" +
             (g_app_info_get_id(handler.get()) ? g_app_info_get_id(handler.get()) : "?") + ")");
  } else {
    line(out, "links",
         "no application handles x-scheme-handler/olvero: a click on a widget prints one line and does nothing");
  }

  // Placements are reported only when a placement file is set; `options.widgets` is then
  // dereferenced, so it must be set too.
  if (options.placementFile) {
    std::vector<std::string> kinds;
    kinds.reserve(options.widgets->size());
    for (const WidgetConfiguration& widget : *options.widgets) kinds.push_back(widget.kind);
    // No result means the file does not exist; a file with neither placements nor problems is said
    // to place none.
    const auto placements = readPlacementFileAt(*options.placementFile, kinds);
    if (!placements) {
      line(out, "placements",
           options.placementFile->string() +
               " does not exist: both widgets medium in the primary monitor's top-right corner");
    } else {
      line(out, "placements",
           options.placementFile->string() + ": " + std::to_string(placements->placements.size()) + " widgets" +
               (placements->placements.empty() && placements->problems.empty() ? " (the file places none)" : ""));
      for (const std::string& problem : placements->problems) line(out, "placements", problem + " (left out)");
    }
  }

  // Only the status is used: 0 reads as running, anything else as not running.
  const DesktopAnswer running = runningHostStatus(false);
  line(out, "host", running.status == 0 ? "running in this session" : "not running in this session");
  return {.status = 0, .out = out.str(), .err = {}};
}

}  // namespace olvero
