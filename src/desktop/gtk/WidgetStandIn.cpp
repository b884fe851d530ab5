/*
 * Makes an undecorated, unfocusable toplevel, turns it into a desktop layer surface on the given
 * monitor, and paints it through the `draw` callback. The realize handler empties the window's
 * input region and hooks the frame clock's after-paint signal. `onDraw` sets `painted_`, and
 * `onAfterPaint` turns the first paint into `shown_` and calls `onShown` exactly once. The
 * destructor disconnects the after-paint and window handlers before destroying the window.
 */
#include "desktop/gtk/WidgetStandIn.h"

#include <gtk-layer-shell/gtk-layer-shell.h>

#include "desktop/CallbackEdge.h"
#include "desktop/gtk/DesktopLayerSurface.h"

namespace olvero {

WidgetStandIn::WidgetStandIn(std::string name, GdkMonitor* monitor, Point position, Size size, Callbacks callbacks)
    : name_(std::move(name)), callbacks_(std::move(callbacks)) {
  window_.reset(GTK_WIDGET(g_object_ref_sink(gtk_window_new(GTK_WINDOW_TOPLEVEL))));
  GtkWidget* widget = window_.get();
  GtkWindow* window = GTK_WINDOW(widget);
  gtk_window_set_title(window, "Olvero widget");
  gtk_window_set_decorated(window, FALSE);
  gtk_window_set_resizable(window, FALSE);
  gtk_window_set_accept_focus(window, FALSE);
  gtk_window_set_focus_on_map(window, FALSE);
  // Sizes are truncated to whole points: 169.9 becomes 169.
  gtk_widget_set_size_request(widget, static_cast<int>(size.width), static_cast<int>(size.height));
  gtk_widget_set_app_paintable(widget, TRUE);
  // Where the screen has an RGBA visual, the pixels around the widget stay transparent.
  if (GdkVisual* visual = gdk_screen_get_rgba_visual(gtk_widget_get_screen(widget))) {
    gtk_widget_set_visual(widget, visual);
  }
  // The window is made a layer surface before it is realized, as gtk-layer-shell needs.
  makeDesktopLayerSurface(window);
  gtk_layer_set_monitor(window, monitor);
  handlers_.emplace_back(widget, g_signal_connect(widget, "draw", G_CALLBACK(&WidgetStandIn::onDraw), this));
  // Connected after GTK's own handler, which has created the GdkWindow and frame clock by then.
  handlers_.emplace_back(widget,
                         g_signal_connect_after(widget, "realize", G_CALLBACK(&WidgetStandIn::onRealize), this));
  // The position is set before the window is shown, so its first surface appears there.
  move(position);
  gtk_widget_show(widget);
}

WidgetStandIn::~WidgetStandIn() {
  // The handlers go first, so nothing reaches this object while the window is destroyed.
  afterPaint_.reset();
  handlers_.clear();
  gtk_widget_destroy(window_.get());
}

void WidgetStandIn::move(Point position) { moveDesktopLayerSurface(GTK_WINDOW(window_.get()), position); }

void WidgetStandIn::redraw() { gtk_widget_queue_draw(window_.get()); }

void WidgetStandIn::onRealize(GtkWidget* widget, gpointer self) noexcept {
  auto* standIn = static_cast<WidgetStandIn*>(self);
  atCallbackEdge(standIn->name_, [standIn, widget] {
    // No input anywhere: a press goes to what is below, and the compositor never focuses it.
    const GlibOwned<cairo_region_t, cairo_region_destroy> empty(cairo_region_create());
    gdk_window_input_shape_combine_region(gtk_widget_get_window(widget), empty.get(), 0, 0);
    GdkFrameClock* clock = gtk_widget_get_frame_clock(widget);
    // Without a frame clock there is no after-paint, and `onShown` is never called.
    if (clock) {
      standIn->afterPaint_.emplace(
          clock, g_signal_connect(clock, "after-paint", G_CALLBACK(&WidgetStandIn::onAfterPaint), standIn));
    }
  });
}

gboolean WidgetStandIn::onDraw(GtkWidget* widget, cairo_t* context, gpointer self) noexcept {
  auto* standIn = static_cast<WidgetStandIn*>(self);
  atCallbackEdge(standIn->name_, [standIn, widget, context] {
    standIn->callbacks_.draw(context, gtk_widget_get_scale_factor(widget));
    standIn->painted_ = true;
  });
  // TRUE stops further draw handlers: the callback has drawn the whole window.
  return TRUE;
}

void WidgetStandIn::onAfterPaint(GdkFrameClock*, gpointer self) noexcept {
  // GTK commits the surface with the paint: once a paint has happened, the picture is the
  // compositor's.
  auto* standIn = static_cast<WidgetStandIn*>(self);
  // `shown_` is set before the callback, so a paint that comes later changes nothing.
  if (standIn->shown_ || !standIn->painted_) return;
  standIn->shown_ = true;
  atCallbackEdge(standIn->name_, [standIn] {
    if (standIn->callbacks_.onShown) standIn->callbacks_.onShown();
  });
}

}  // namespace olvero
