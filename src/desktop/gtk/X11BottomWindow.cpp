#include "desktop/gtk/X11BottomWindow.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include "desktop/BottomStacking.h"
#include "desktop/CallbackEdge.h"
#include "desktop/gtk/X11RootEvents.h"

namespace olvero {
namespace {

// Marks the windows kept at the bottom, which may stand under each other. The host's other
// windows (its hidden client leader, a menu) stand anywhere.
constexpr const char* kKeptKey = "olvero-kept-at-bottom";

}  // namespace

X11BottomWindow::X11BottomWindow(GtkWidget* window) : window_(window) {
  realize_ =
      SignalConnection(window, g_signal_connect(window, "realize", G_CALLBACK(&X11BottomWindow::onRealize), this));
  map_ = SignalConnection(window, g_signal_connect(window, "map", G_CALLBACK(&X11BottomWindow::onMap), this));
  GdkDisplay* display = gtk_widget_get_display(window);
  root_ = DefaultRootWindow(gdk_x11_display_get_xdisplay(display));
  selectRootEvents(display, SubstructureNotifyMask);
  gdk_window_add_filter(nullptr, &X11BottomWindow::onEvent, this);
  if (gtk_widget_get_realized(window)) onRealize(window, this);
}

X11BottomWindow::~X11BottomWindow() {
  // The selection stays: other windows of the host may be kept too, and GDK passes over the
  // events.
  gdk_window_remove_filter(nullptr, &X11BottomWindow::onEvent, this);
}

void X11BottomWindow::onRealize(GtkWidget* widget, gpointer) noexcept {
  GdkWindow* window = gtk_widget_get_window(widget);
  gdk_window_set_override_redirect(window, TRUE);
  g_object_set_data(G_OBJECT(window), kKeptKey, GINT_TO_POINTER(1));
}

void X11BottomWindow::onMap(GtkWidget* widget, gpointer) noexcept {
  // Shown, the window was raised to the top first (gdk_window_show): lowered at once, in the same
  // burst of requests, it never covers another window.
  gdk_window_lower(gtk_widget_get_window(widget));
}

GdkFilterReturn X11BottomWindow::onEvent(GdkXEvent* event, GdkEvent*, gpointer self) noexcept {
  const auto* xevent = static_cast<const XEvent*>(event);
  auto* kept = static_cast<X11BottomWindow*>(self);
  atCallbackEdge("keeping a widget at the bottom", [xevent, kept] {
    if (xevent->type == ConfigureNotify && xevent->xconfigure.event == kept->root_) {
      kept->restacked(xevent->xconfigure.window, xevent->xconfigure.above);
    } else if (xevent->type == CirculateNotify && xevent->xcirculate.event == kept->root_ &&
               xevent->xcirculate.place == PlaceOnBottom) {
      kept->restacked(xevent->xcirculate.window, None);
    }
  });
  return GDK_FILTER_CONTINUE;
}

void X11BottomWindow::restacked(unsigned long window, unsigned long above) {
  GdkWindow* own = gtk_widget_get_window(window_);
  if (!own || !gtk_widget_get_realized(window_)) return;
  GdkDisplay* display = gdk_window_get_display(own);
  const auto isOwn = [display](unsigned long id) {
    GdkWindow* known = gdk_x11_window_lookup_for_display(display, id);
    return known && g_object_get_data(G_OBJECT(known), kKeptKey);
  };
  if (leavesWindowUnder({.window = window, .above = above}, GDK_WINDOW_XID(own), isOwn)) gdk_window_lower(own);
}

}  // namespace olvero
