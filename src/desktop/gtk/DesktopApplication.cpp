#include "desktop/gtk/DesktopApplication.h"

#include <fcntl.h>
#include <gdk/gdkwayland.h>
#include <gdk/gdkx.h>
#include <glib-unix.h>
#include <gtk/gtk.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/CallbackEdge.h"
#include "desktop/DesktopHostLock.h"
#include "desktop/DesktopPaths.h"
#include "desktop/GlibHandles.h"
#include "desktop/ShellExtension.h"
#include "desktop/ShellWorkAreas.h"
#include "desktop/control/ShellExtensionSetup.h"
#include "desktop/gtk/DesktopHost.h"
#include "desktop/gtk/GnomeToolkitScale.h"
#include "desktop/gtk/LayerShellOffer.h"
#include "desktop/gtk/MutterDisplayConfig.h"
#include "desktop/gtk/ToolkitStart.h"

namespace olvero {
namespace {

constexpr char kStatusIntrospection[] =
    "<node><interface name='app.olvero.Widgets.Desktop.Status'>"
    "<method name='Status'><arg type='s' name='json' direction='out'/></method>"
    "<signal name='Placed'/>"
    "<signal name='Dragged'><arg type='o' name='window'/><arg type='s' name='monitor'/>"
    "<arg type='d' name='x'/><arg type='d' name='y'/></signal>"
    "</interface></node>";

struct Session {
  const DesktopHostOptions* options = nullptr;
  SessionOffer offer;
  SurfaceChoice choice;
  GDBusConnection* bus = nullptr;
  std::unique_ptr<DesktopHost> host;
  std::optional<std::string> failedToStart;
  // In a GNOME session: what names the monitors, given to the host when it starts.
  std::unique_ptr<MutterDisplayConfig> mutter;
};

// The surface the toolkit's display allows, as chosen before it connected; what is less than
// the best is said once.
DesktopSurface surfaceOfSession(const SessionOffer& offer, const SurfaceChoice& choice) {
  GdkDisplay* display = gdk_display_get_default();
  if (!GDK_IS_WAYLAND_DISPLAY(display)) {
    if (choice.throughXWayland && choice.note) std::cerr << "olvero-widgets: " << *choice.note << '\n';
    return DesktopSurface::x11;
  }
  if (choice.surface == DesktopSurface::shellWindow) return DesktopSurface::shellWindow;
  if (compositorOffersLayerShell(display)) return DesktopSurface::layerShell;
  SessionOffer plain = offer;
  plain.layerShell = plain.xwayland = false;
  const SurfaceChoice fallback = chooseDesktopSurface(plain);
  if (fallback.note) std::cerr << "olvero-widgets: " << *fallback.note << '\n';
  return DesktopSurface::plainWindow;
}

void onReload(GSimpleAction*, GVariant* parameter, gpointer data) noexcept {
  auto* session = static_cast<Session*>(data);
  atCallbackEdge("reload", [session, parameter] {
    if (session->host) session->host->reload(g_variant_get_string(parameter, nullptr), ReloadReason::request);
  });
}

void onStatusCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method, GVariant*,
                  GDBusMethodInvocation* invocation, gpointer data) noexcept {
  auto* session = static_cast<Session*>(data);
  if (g_strcmp0(method, "Status") != 0 || !session->host) {
    g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.UnknownMethod", method);
    return;
  }
  // Answered whatever happens: a caller waits for the reply.
  const bool answered = atCallbackEdge("desktop status", false, [session, invocation] {
    const std::string json = desktopStatusDocument(session->host->status());
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(s)", json.c_str()));
    return true;
  });
  if (!answered) {
    g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.Failed",
                                               "the host could not say its status");
  }
}

void onMoved(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant* parameters,
             gpointer data) noexcept {
  auto* session = static_cast<Session*>(data);
  if (!session->host || !g_variant_is_of_type(parameters, G_VARIANT_TYPE("(odd)"))) return;
  atCallbackEdge("following a drag", [session, parameters] {
    const gchar* window = nullptr;
    double x = 0;
    double y = 0;
    g_variant_get(parameters, "(&odd)", &window, &x, &y);
    session->host->windowMoved(window, {x, y});
  });
}

void onWorkAreas(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant* parameters,
                 gpointer data) noexcept {
  auto* session = static_cast<Session*>(data);
  if (!session->host || !g_variant_is_of_type(parameters, G_VARIANT_TYPE("(a(iidddd))"))) return;
  atCallbackEdge("following the work areas", [session, parameters] {
    std::vector<ShellWorkArea> told;
    GVariantIter* iterator = nullptr;
    g_variant_get(parameters, "(a(iidddd))", &iterator);
    const GlibOwned<GVariantIter, g_variant_iter_free> areas(iterator);
    ShellWorkArea work;
    while (g_variant_iter_next(areas.get(), "(iidddd)", &work.x, &work.y, &work.area.origin.x, &work.area.origin.y,
                               &work.area.size.width, &work.area.size.height)) {
      told.push_back(work);
    }
    session->host->shellWorkAreasTold(std::move(told));
  });
}

void onActivate(GApplication* application, gpointer data) noexcept {
  auto* session = static_cast<Session*>(data);
  if (session->host) {
    // A second start: show what the placements say now, with fresh timelines.
    atCallbackEdge("starting the widgets anew", [session] {
      session->host->replace();
      session->host->reload("", ReloadReason::request);
    });
    return;
  }
  try {
    DesktopHost::PlacementListener listener;
    if (GDBusConnection* bus = session->bus) {
      listener.busName = g_dbus_connection_get_unique_name(bus);
      // The GNOME Shell extension asks for the Status document when this comes.
      listener.placed = [bus] {
        g_dbus_connection_emit_signal(bus, nullptr, kDesktopObjectPath, kDesktopStatusInterface, "Placed", nullptr,
                                      nullptr);
      };
      // It moves a dragged window with each motion: told the window and its place alone, it
      // need not ask for the whole Status document each time.
      listener.dragged = [bus](const std::string& window, const std::string& monitor, Point position) {
        g_dbus_connection_emit_signal(bus, nullptr, kDesktopObjectPath, kDesktopStatusInterface, "Dragged",
                                      g_variant_new("(osdd)", window.c_str(), monitor.c_str(), position.x, position.y),
                                      nullptr);
      };
    }
    session->host = std::make_unique<DesktopHost>(*session->options, surfaceOfSession(session->offer, session->choice),
                                                  std::move(listener), std::move(session->mutter));
    session->host->start();
  } catch (const std::exception& error) {
    // The host cannot run: it ends, and says why.
    session->failedToStart = error.what();
    g_application_quit(application);
  } catch (...) {
    session->failedToStart = "an unknown exception";
    g_application_quit(application);
  }
}

// Kept until the run ends (the holder removes it): a second signal while quitting quits again.
gboolean onTerminate(gpointer application) noexcept {
  g_application_quit(G_APPLICATION(application));
  return G_SOURCE_CONTINUE;
}

}  // namespace

DesktopAnswer runDesktopHost(const DesktopHostOptions& options) {
  // Chosen before the toolkit connects: it connects to XWayland instead where that is better.
  SessionOffer offer = sessionOfferBeforeToolkit();
  if (offer.gnomeShell && !offer.shellExtension) {
    offer.shellExtensionEnabled = shellExtensionState() == ShellExtensionState::enabled;
  }
  const SurfaceChoice choice = chooseDesktopSurface(offer);
  if (choice.leave) {
    std::cerr << "olvero-widgets: " << *choice.note << '\n';
    return {};
  }
  if (choice.throughXWayland) gdk_set_allowed_backends("x11");
  ToolkitStart toolkit(options, DrawAhead::placeholders);
  // The session bus's connection, started now on GIO's worker thread, is the one the
  // application registers on: its handshake overlaps the toolkit's start.
  g_bus_get(G_BUS_TYPE_SESSION, nullptr, nullptr, nullptr);
  if (auto problem = toolkit.openDisplay("desktop")) return {.status = 1, .out = {}, .err = std::move(*problem)};
  // Mutter names GNOME's monitors alike natively and through XWayland; and GNOME through
  // XWayland tells X11 clients no scale: the widgets are drawn at the monitor's.
  std::unique_ptr<MutterDisplayConfig> mutter = offer.gnomeShell ? std::make_unique<MutterDisplayConfig>() : nullptr;
  if (mutter) applyGnomeToolkitScale(gdk_display_get_default(), mutter->state());
  const auto joinFonts = [&toolkit] { toolkit.finishDrawingAhead(); };
  // A plain GApplication: the widgets' windows are not the application's windows, and GTK's
  // application class would add calls to a session manager before the first frame.
  const GObjectRef<GApplication> application(g_application_new(kDesktopApplicationId, G_APPLICATION_DEFAULT_FLAGS));
  Session session{.options = &options,
                  .offer = offer,
                  .choice = choice,
                  .bus = nullptr,
                  .host = nullptr,
                  .failedToStart = {},
                  .mutter = std::move(mutter)};

  const GObjectRef<GSimpleAction> reload(g_simple_action_new("reload", G_VARIANT_TYPE_STRING));
  g_signal_connect(reload.get(), "activate", G_CALLBACK(onReload), &session);
  g_action_map_add_action(G_ACTION_MAP(application.get()), G_ACTION(reload.get()));
  g_signal_connect(application.get(), "activate", G_CALLBACK(onActivate), &session);

  GlibError error;
  if (!g_application_register(application.get(), nullptr, error.out())) {
    joinFonts();
    return {
        .status = 1, .out = {}, .err = std::string("desktop: cannot register on the session bus: ") + error.message()};
  }
  if (!g_application_get_is_remote(application.get())) {
    // The toolkit's settings and theme load while the fonts still do.
    gtk_settings_get_default();
  }
  joinFonts();
  if (g_application_get_is_remote(application.get())) {
    g_application_activate(application.get());
    std::cerr << "olvero-widgets: a desktop host already runs in this session: it shows the widgets anew\n";
    return {};
  }

  // The lock tells `write` cheaply that a host may need telling; see desktopHostLockPath.
  const DesktopHostLock lock(desktopHostLockPath());
  if (lock.problem()) std::cerr << "olvero-widgets: " << *lock.problem() << ": the host runs without its lock\n";

  GDBusConnection* bus = g_application_get_dbus_connection(application.get());
  session.bus = bus;
  const GlibOwned<GDBusNodeInfo, g_dbus_node_info_unref> node(
      g_dbus_node_info_new_for_xml(kStatusIntrospection, nullptr));
  static const GDBusInterfaceVTable vtable{onStatusCall, nullptr, nullptr, {}};
  // Unexported before the session goes (it is declared after it).
  const BusObject statusObject(
      bus, bus ? g_dbus_connection_register_object(bus, kDesktopObjectPath, node->interfaces[0], &vtable, &session,
                                                   nullptr, nullptr)
               : 0);

  // What the GNOME Shell extension tells this host, from the shell alone.
  const auto fromShell = [&](const char* signal, GDBusSignalCallback handler) {
    return BusSubscription(
        bus, bus && choice.surface == DesktopSurface::shellWindow
                 ? g_dbus_connection_signal_subscribe(bus, kShellBusName, kShellExtensionInterface, signal,
                                                      kShellExtensionObjectPath, nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
                                                      handler, &session, nullptr)
                 : 0);
  };
  // Where it put a dragged window: mutter's pointer positions are relative to that place from
  // then on.
  const BusSubscription moved = fromShell("Moved", onMoved);
  // The monitors' work areas, which the toolkit does not know on Wayland: told once the
  // extension sees this host, and again as they change.
  const BusSubscription workAreas = fromShell("WorkAreas", onWorkAreas);

  const SourceId terminate(g_unix_signal_add(SIGTERM, onTerminate, application.get()));
  const SourceId interrupt(g_unix_signal_add(SIGINT, onTerminate, application.get()));
  // The terminal or the session that started the host went away: the host ends as on SIGTERM.
  // Placements need no signal to be read again: the host follows desktop.ini as it changes.
  const SourceId hangUp(g_unix_signal_add(SIGHUP, onTerminate, application.get()));
  g_application_hold(application.get());
  const int status = g_application_run(application.get(), 0, nullptr);
  session.host.reset();
  if (session.failedToStart) return {.status = 1, .out = {}, .err = "desktop: " + *session.failedToStart};
  return {.status = status,
          .out = {},
          .err = status ? "desktop: the host stopped with status " + std::to_string(status) : ""};
}

}  // namespace olvero
