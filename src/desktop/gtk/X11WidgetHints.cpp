/*
 * Chooses how a widget's X11 window is hinted to the window manager, from that window manager's
 * name, and redoes the choice when another window manager takes over. The constructor applies the
 * mode for the current window manager, then asks for property changes on the root and filters
 * every X event through onEvent. A change of the root's _NET_SUPPORTING_WM_CHECK only schedules
 * windowManagerChanged for the next turn. That step rereads the mode and, when it differs, hides
 * and unrealizes the window, applies the new mode and calls remade_ if the window had been
 * visible.
 */
#include "desktop/gtk/X11WidgetHints.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include "desktop/gtk/X11RootEvents.h"
#include "desktop/gtk/X11WindowManager.h"

namespace olvero {

X11WidgetHints::X11WidgetHints(GtkWidget* window, std::function<void()> remade)
    : window_(window), remade_(std::move(remade)), change_([this] { windowManagerChanged(); }) {
  GdkDisplay* display = gtk_widget_get_display(window);
  root_ = DefaultRootWindow(gdk_x11_display_get_xdisplay(display));
  checkAtom_ = gdk_x11_get_xatom_by_name_for_display(display, "_NET_SUPPORTING_WM_CHECK");
  apply(x11WidgetMode(x11WindowManagerName(display)));
  selectRootEvents(display, PropertyChangeMask);
  gdk_window_add_filter(nullptr, &X11WidgetHints::onEvent, this);
}

X11WidgetHints::~X11WidgetHints() { gdk_window_remove_filter(nullptr, &X11WidgetHints::onEvent, this); }

void X11WidgetHints::apply(X11WidgetMode mode) {
  mode_ = mode;
  gtk_window_set_keep_below(GTK_WINDOW(window_), mode == X11WidgetMode::keptBelow);
  // The previous mode's bottom window is destroyed first, so at most one exists, and only while
  // the mode is unmanaged.
  bottom_.reset();
  if (mode == X11WidgetMode::unmanaged) bottom_ = std::make_unique<X11BottomWindow>(window_);
}

GdkFilterReturn X11WidgetHints::onEvent(GdkXEvent* event, GdkEvent*, gpointer self) noexcept {
  const auto* xevent = static_cast<const XEvent*>(event);
  auto* hints = static_cast<X11WidgetHints*>(self);
  // Not remade here, inside the display's event dispatch: on the next turn.
  if (xevent->type == PropertyNotify && xevent->xproperty.window == hints->root_ &&
      xevent->xproperty.atom == hints->checkAtom_) {
    hints->change_.schedule();
  }
  return GDK_FILTER_CONTINUE;
}

void X11WidgetHints::windowManagerChanged() {
  const X11WidgetMode mode = x11WidgetMode(x11WindowManagerName(gtk_widget_get_display(window_)));
  // With the same mode the window is not remade, so a window manager restarting as itself leaves
  // the widget alone.
  if (mode == mode_) return;
  // Whether the window manager manages a window, and how, is settled when the window is mapped
  // or adopted: it is made anew.
  const bool wasVisible = gtk_widget_get_visible(window_);
  if (gtk_widget_get_realized(window_)) {
    gtk_widget_hide(window_);
    gtk_widget_unrealize(window_);
  }
  apply(mode);
  // remade_ runs only for a window that was showing, so a hidden widget stays hidden under the new
  // window manager.
  if (wasVisible) remade_();
}

}  // namespace olvero
