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
#include <thread>

#include "desktop/DesktopHostLock.h"
#include "desktop/DesktopPaths.h"
#include "desktop/gtk/DesktopHost.h"
#include "desktop/gtk/LayerShellOffer.h"
#include "desktop/gtk/ToolkitDirection.h"
#include "platform/layout/WidgetCanvas.h"
#include "platform/render/WidgetDrawing.h"

namespace olvero {
namespace {

constexpr char kStatusIntrospection[] =
    "<node><interface name='app.olvero.Widgets.Desktop.Status'>"
    "<method name='Status'><arg type='s' name='json' direction='out'/></method>"
    "</interface></node>";

struct Session {
  const DesktopHostOptions* options = nullptr;
  std::unique_ptr<DesktopHost> host;
  guint statusObject = 0;
};

DesktopSurface surfaceOfSession() {
  GdkDisplay* display = gdk_display_get_default();
  if (GDK_IS_WAYLAND_DISPLAY(display)) {
    if (compositorOffersLayerShell(display)) return DesktopSurface::layerShell;
    std::cerr << "olvero-widgets: this Wayland compositor offers no layer shell (GNOME has none): the widgets are "
                 "plain undecorated windows, which the compositor may stack, move and list like any other\n";
    return DesktopSurface::plainWindow;
  }
  return DesktopSurface::x11;
}

void onReload(GSimpleAction*, GVariant* parameter, gpointer data) {
  auto* session = static_cast<Session*>(data);
  if (session->host) session->host->reload(g_variant_get_string(parameter, nullptr), ReloadReason::request);
}

void onStatusCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method, GVariant*,
                  GDBusMethodInvocation* invocation, gpointer data) {
  auto* session = static_cast<Session*>(data);
  if (g_strcmp0(method, "Status") != 0 || !session->host) {
    g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.UnknownMethod", method);
    return;
  }
  const std::string json = session->host->status().dump();
  g_dbus_method_invocation_return_value(invocation, g_variant_new("(s)", json.c_str()));
}

void onActivate(GApplication*, gpointer data) {
  auto* session = static_cast<Session*>(data);
  if (!session->host) {
    session->host = std::make_unique<DesktopHost>(*session->options, surfaceOfSession());
    session->host->start();
    return;
  }
  // A second start: show what the placements say now, with fresh timelines.
  session->host->replace();
  session->host->reload("", ReloadReason::request);
}

gboolean onTerminate(gpointer application) {
  g_application_quit(G_APPLICATION(application));
  return G_SOURCE_REMOVE;
}

}  // namespace

DesktopAnswer runDesktopHost(const DesktopHostOptions& options) {
  // Drawing is Cairo alone: without this, the first GTK process on an X server probes OpenGL
  // for tens of megabytes and a fifth of a second.
  setenv("GDK_GL", "disable", 0);
  // Fontconfig's configuration, the font files and the glyphs the widgets use load while the
  // toolkit connects to the display and the session bus: the first frame waits for the slower of
  // the two, not both. Each widget's placeholder is drawn once, off screen, to that end.
  std::thread fonts([&options] {
    try {
      prepareTextDrawing();
      for (const WidgetConfiguration& widget : *options.widgets) {
        TimelineProviderContext context{
            .family = WidgetFamily::systemMedium, .isPreview = true, .now = systemClock(), .defaults = options.store};
        const EnvironmentValues environment = options.environment(ColorScheme::light, context.family);
        drawWidgetImage(widget.content(widget.placeholder(context), environment), environment, 1,
                        WidgetEdge::transparent, options.localization);
      }
    } catch (const std::exception&) {
      // The first drawing on screen meets the same failure and reports it.
    }
  });
  // The session bus's connection, started now on GIO's worker thread, is the one the
  // application registers on: its handshake overlaps the toolkit's start.
  g_bus_get(G_BUS_TYPE_SESSION, nullptr, nullptr, nullptr);
  const auto joinFonts = [&fonts] {
    if (fonts.joinable()) fonts.join();
  };
  if (!gtk_init_check(nullptr, nullptr)) {
    joinFonts();
    return {.status = 1,
            .out = {},
            .err = "desktop: cannot open the display (neither WAYLAND_DISPLAY nor DISPLAY reaches a display server)"};
  }
  followLayoutDirection(options);
  // A plain GApplication: the widgets' windows are not the application's windows, and GTK's
  // application class would add calls to a session manager before the first frame.
  GApplication* application = g_application_new(kDesktopApplicationId, G_APPLICATION_DEFAULT_FLAGS);
  Session session{.options = &options, .host = nullptr, .statusObject = 0};

  GSimpleAction* reload = g_simple_action_new("reload", G_VARIANT_TYPE_STRING);
  g_signal_connect(reload, "activate", G_CALLBACK(onReload), &session);
  g_action_map_add_action(G_ACTION_MAP(application), G_ACTION(reload));
  g_object_unref(reload);
  g_signal_connect(application, "activate", G_CALLBACK(onActivate), &session);

  GError* error = nullptr;
  if (!g_application_register(G_APPLICATION(application), nullptr, &error)) {
    std::string message = std::string("desktop: cannot register on the session bus: ") + error->message;
    g_error_free(error);
    g_object_unref(application);
    joinFonts();
    return {.status = 1, .out = {}, .err = std::move(message)};
  }
  if (!g_application_get_is_remote(G_APPLICATION(application))) {
    // The toolkit's settings and theme load while the fonts still do.
    gtk_settings_get_default();
  }
  joinFonts();
  if (g_application_get_is_remote(G_APPLICATION(application))) {
    g_application_activate(G_APPLICATION(application));
    std::cerr << "olvero-widgets: a desktop host already runs in this session: it shows the widgets anew\n";
    g_object_unref(application);
    return {};
  }

  // The lock tells `write` cheaply that a host may need telling; see desktopHostLockPath.
  const DesktopHostLock lock(desktopHostLockPath());
  if (lock.problem()) std::cerr << "olvero-widgets: " << *lock.problem() << ": the host runs without its lock\n";

  GDBusConnection* bus = g_application_get_dbus_connection(G_APPLICATION(application));
  GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kStatusIntrospection, nullptr);
  static const GDBusInterfaceVTable vtable{onStatusCall, nullptr, nullptr, {}};
  if (bus) {
    session.statusObject = g_dbus_connection_register_object(bus, kDesktopObjectPath, node->interfaces[0], &vtable,
                                                             &session, nullptr, nullptr);
  }
  g_dbus_node_info_unref(node);

  g_unix_signal_add(SIGTERM, onTerminate, application);
  g_unix_signal_add(SIGINT, onTerminate, application);
  g_application_hold(G_APPLICATION(application));
  const int status = g_application_run(G_APPLICATION(application), 0, nullptr);
  if (session.statusObject) g_dbus_connection_unregister_object(bus, session.statusObject);
  session.host.reset();
  g_object_unref(application);
  return {.status = status,
          .out = {},
          .err = status ? "desktop: the host stopped with status " + std::to_string(status) : ""};
}

}  // namespace olvero
