#include "desktop/gtk/WidgetWindow.h"

#include <gtk-layer-shell/gtk-layer-shell.h>

#include <cmath>
#include <exception>
#include <iostream>

#include "desktop/gtk/AccessibleWidgetWindow.h"
#include "platform/layout/WidgetCanvas.h"
#include "platform/render/WidgetDrawing.h"

namespace olvero {
namespace {

// The outline as a region of whole points: a point is inside when its centre is. Used as the
// input shape everywhere, and as the window's shape where nothing composites.
cairo_region_t* outlineRegion(WidgetFamily family) {
  const Size size = widgetSize(family);
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A1, static_cast<int>(std::ceil(size.width)),
                                                     static_cast<int>(std::ceil(size.height)));
  cairo_t* context = cairo_create(mask);
  cairo_set_antialias(context, CAIRO_ANTIALIAS_NONE);
  traceWidgetOutline(context, family);
  cairo_fill(context);
  cairo_destroy(context);
  cairo_region_t* region = gdk_cairo_region_create_from_surface(mask);
  cairo_surface_destroy(mask);
  return region;
}

// The drag distance below which a press and release count as a click.
int clickSlop() {
  gint threshold = 8;
  if (GtkSettings* settings = gtk_settings_get_default()) {
    g_object_get(settings, "gtk-dnd-drag-threshold", &threshold, nullptr);
  }
  return threshold;
}

// The theme animates a window's style when the compositor activates or deactivates it, which a
// plain toplevel (a compositor without the layer shell) goes through as it maps and at each
// click: ten redraws of an unchanged widget for each. The widget draws all it shows itself.
void withoutStyleTransitions(GtkWidget* widget) {
  GtkCssProvider* provider = gtk_css_provider_new();
  gtk_css_provider_load_from_data(provider, "* { transition: none; }", -1, nullptr);
  gtk_style_context_add_provider(gtk_widget_get_style_context(widget), GTK_STYLE_PROVIDER(provider),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(provider);
}

}  // namespace

WidgetWindow::WidgetWindow(DesktopSurface surface, WidgetFamily family, const LocalizationTable& localization,
                           Callbacks callbacks)
    : surface_(surface), family_(family), localization_(localization), callbacks_(std::move(callbacks)) {
  window_ = newAccessibleWidgetWindow();
  g_object_ref_sink(window_);
  GtkWindow* window = GTK_WINDOW(window_);
  const Size size = widgetSize(family);
  gtk_window_set_title(window, "Olvero widget");
  gtk_window_set_decorated(window, FALSE);
  gtk_window_set_resizable(window, FALSE);
  gtk_widget_set_size_request(window_, static_cast<int>(size.width), static_cast<int>(size.height));
  gtk_window_set_default_size(window, static_cast<int>(size.width), static_cast<int>(size.height));
  gtk_widget_set_app_paintable(window_, TRUE);
  withoutStyleTransitions(window_);
  gtk_window_set_skip_taskbar_hint(window, TRUE);
  gtk_window_set_skip_pager_hint(window, TRUE);
  gtk_window_set_accept_focus(window, FALSE);
  gtk_window_set_focus_on_map(window, FALSE);
  gtk_widget_add_events(window_, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_BUTTON1_MOTION_MASK);

  if (surface_ == DesktopSurface::layerShell) {
    gtk_layer_init_for_window(window);
    gtk_layer_set_namespace(window, "olvero-widgets");
    gtk_layer_set_layer(window, GTK_LAYER_SHELL_LAYER_BOTTOM);
    gtk_layer_set_anchor(window, GTK_LAYER_SHELL_EDGE_TOP, TRUE);
    gtk_layer_set_anchor(window, GTK_LAYER_SHELL_EDGE_LEFT, TRUE);
    gtk_layer_set_keyboard_mode(window, GTK_LAYER_SHELL_KEYBOARD_MODE_NONE);
    gtk_layer_set_exclusive_zone(window, 0);
  } else if (surface_ == DesktopSurface::x11) {
    // The desktop type: window managers keep such windows below all others, on every
    // workspace, out of the taskbar, pager and switcher, and leave them in place when the user
    // shows the desktop (Openbox hides every normal and utility window then; a dock would
    // stay, but docks ignore keep-below and rise above windows).
    gtk_window_set_type_hint(window, GDK_WINDOW_TYPE_HINT_DESKTOP);
    gtk_window_stick(window);
    gtk_window_set_keep_below(window, TRUE);
    compositedHandler_ = g_signal_connect(gtk_widget_get_screen(window_), "composited-changed",
                                          G_CALLBACK(&WidgetWindow::onCompositedChanged), this);
  }
  applyVisualAndShape();
  g_signal_connect(window_, "draw", G_CALLBACK(&WidgetWindow::onDraw), this);
  g_signal_connect(window_, "button-press-event", G_CALLBACK(&WidgetWindow::onPress), this);
  g_signal_connect(window_, "button-release-event", G_CALLBACK(&WidgetWindow::onRelease), this);
  g_signal_connect(window_, "motion-notify-event", G_CALLBACK(&WidgetWindow::onMotion), this);
  g_signal_connect(window_, "notify::scale-factor", G_CALLBACK(&WidgetWindow::onScaleFactor), this);
  g_signal_connect(window_, "delete-event", G_CALLBACK(&WidgetWindow::onDelete), this);
}

WidgetWindow::~WidgetWindow() {
  if (compositedHandler_) g_signal_handler_disconnect(gtk_widget_get_screen(window_), compositedHandler_);
  gtk_widget_destroy(window_);
  g_object_unref(window_);
}

bool WidgetWindow::composited() const {
  GdkScreen* screen = gtk_widget_get_screen(window_);
  return gdk_screen_is_composited(screen) && gdk_screen_get_rgba_visual(screen);
}

void WidgetWindow::applyVisualAndShape() {
  GdkScreen* screen = gtk_widget_get_screen(window_);
  const bool transparent = composited();
  const bool wasVisible = gtk_widget_get_visible(window_);
  GdkVisual* visual = transparent ? gdk_screen_get_rgba_visual(screen) : gdk_screen_get_system_visual(screen);
  if (gtk_widget_get_visual(window_) != visual) {
    // A window's visual is fixed once it exists on the server: make it anew.
    if (gtk_widget_get_realized(window_)) {
      gtk_widget_hide(window_);
      gtk_widget_unrealize(window_);
    }
    gtk_widget_set_visual(window_, visual);
  }
  cairo_region_t* region = outlineRegion(family_);
  gtk_widget_input_shape_combine_region(window_, region);
  gtk_widget_shape_combine_region(window_, transparent ? nullptr : region);
  cairo_region_destroy(region);
  if (wasVisible && !gtk_widget_get_visible(window_) && placed_)
    place(placed_->monitor, placed_->position, placed_->frame);
  gtk_widget_queue_draw(window_);
}

void WidgetWindow::place(GdkMonitor* monitor, Point position, Rect frame) {
  placed_ = Placement{monitor, position, frame};
  GtkWindow* window = GTK_WINDOW(window_);
  if (closed_) {
    // Hidden, its closed surface goes; shown again below, it gets a new one.
    closed_ = false;
    gtk_widget_hide(window_);
  }
  if (surface_ == DesktopSurface::layerShell) {
    gtk_layer_set_monitor(window, monitor);
    gtk_layer_set_margin(window, GTK_LAYER_SHELL_EDGE_LEFT, static_cast<int>(std::lround(position.x)));
    gtk_layer_set_margin(window, GTK_LAYER_SHELL_EDGE_TOP, static_cast<int>(std::lround(position.y)));
  } else {
    gtk_window_move(window, static_cast<int>(std::lround(frame.origin.x)),
                    static_cast<int>(std::lround(frame.origin.y)));
  }
  gtk_widget_show(window_);
}

void WidgetWindow::setContent(View view, EnvironmentValues environment, const WidgetAccessibility& spoken) {
  view_ = std::move(view);
  environment_ = std::move(environment);
  setWidgetAccessibility(window_, spoken, [this] {
    if (callbacks_.onClick) callbacks_.onClick();
  });
  gtk_widget_queue_draw(window_);
}

int WidgetWindow::scale() const { return gtk_widget_get_scale_factor(window_); }

gboolean WidgetWindow::onDraw(GtkWidget*, cairo_t* context, gpointer self) {
  auto* window = static_cast<WidgetWindow*>(self);
  const gint64 start = g_get_monotonic_time();
  const bool transparent = window->composited();
  cairo_save(context);
  cairo_set_operator(context, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(context, 0, 0, 0, 0);
  cairo_paint(context);
  cairo_restore(context);
  if (!window->view_) return TRUE;
  try {
    // Drawn in process onto an image of the window's device pixels, then copied: the window's
    // own surface would send the drawing to the X server, whose rasteriser anti-aliases curves
    // a little differently, and the screen would no longer show exactly what `render` draws.
    const CairoSurface image =
        drawWidgetImage(*window->view_, window->environment_, window->scale(),
                        transparent ? WidgetEdge::transparent : WidgetEdge::background, window->localization_);
    cairo_set_source_surface(context, image.get(), 0, 0);
    cairo_set_operator(context, CAIRO_OPERATOR_SOURCE);
    cairo_paint(context);
  } catch (const std::exception& error) {
    std::cerr << "olvero-widgets: drawing a widget: " << error.what() << '\n';
    return TRUE;
  }
  if (window->callbacks_.onDrawn) {
    window->callbacks_.onDrawn(static_cast<double>(g_get_monotonic_time() - start) / 1000.0);
  }
  return TRUE;
}

gboolean WidgetWindow::onPress(GtkWidget*, GdkEventButton* event, gpointer self) {
  auto* window = static_cast<WidgetWindow*>(self);
  if (event->button == GDK_BUTTON_SECONDARY && event->type == GDK_BUTTON_PRESS && window->callbacks_.onMenu) {
    window->callbacks_.onMenu(reinterpret_cast<const GdkEvent*>(event));
    return TRUE;
  }
  if (event->button == GDK_BUTTON_PRIMARY && event->type == GDK_BUTTON_PRESS) {
    window->pressedAt_ = Point{event->x_root, event->y_root};
  }
  return TRUE;
}

gboolean WidgetWindow::onRelease(GtkWidget*, GdkEventButton* event, gpointer self) {
  auto* window = static_cast<WidgetWindow*>(self);
  if (event->button != GDK_BUTTON_PRIMARY || !window->pressedAt_) return TRUE;
  const Point pressed = *window->pressedAt_;
  window->pressedAt_.reset();
  if (window->dragging_) {
    window->dragging_ = false;
    if (window->callbacks_.onDrop) window->callbacks_.onDrop({event->x_root - pressed.x, event->y_root - pressed.y});
    return TRUE;
  }
  const int slop = clickSlop();
  if (std::abs(event->x_root - pressed.x) <= slop && std::abs(event->y_root - pressed.y) <= slop &&
      window->callbacks_.onClick) {
    window->callbacks_.onClick();
  }
  return TRUE;
}

void WidgetWindow::onCompositedChanged(GdkScreen*, gpointer self) {
  static_cast<WidgetWindow*>(self)->applyVisualAndShape();
}

gboolean WidgetWindow::onDelete(GtkWidget*, GdkEvent*, gpointer self) {
  // Only the host ends a widget. gtk-layer-shell turns the compositor's closing of a layer
  // surface into this request, from inside the display's event dispatch: nothing is changed
  // here but a note, and the host places the window again once the event is handled.
  auto* window = static_cast<WidgetWindow*>(self);
  window->closed_ = true;
  if (window->callbacks_.onClosed) window->callbacks_.onClosed();
  return TRUE;
}

void WidgetWindow::onScaleFactor(GObject*, GParamSpec*, gpointer self) {
  // Drawn again at the new scale from the view held: the provider is not asked.
  gtk_widget_queue_draw(static_cast<WidgetWindow*>(self)->window_);
}

gboolean WidgetWindow::onMotion(GtkWidget*, GdkEventMotion* event, gpointer self) {
  auto* window = static_cast<WidgetWindow*>(self);
  if (!window->pressedAt_ || !window->placed_ || !window->callbacks_.onDrop) return TRUE;
  const Point offset{event->x_root - window->pressedAt_->x, event->y_root - window->pressedAt_->y};
  const int slop = clickSlop();
  if (!window->dragging_ && std::abs(offset.x) <= slop && std::abs(offset.y) <= slop) return TRUE;
  window->dragging_ = true;
  // The window follows the pointer; the file is written once, on the drop.
  GtkWindow* gtkWindow = GTK_WINDOW(window->window_);
  const Placement& placed = *window->placed_;
  if (window->surface_ == DesktopSurface::layerShell) {
    gtk_layer_set_margin(gtkWindow, GTK_LAYER_SHELL_EDGE_LEFT,
                         static_cast<int>(std::lround(std::max(0.0, placed.position.x + offset.x))));
    gtk_layer_set_margin(gtkWindow, GTK_LAYER_SHELL_EDGE_TOP,
                         static_cast<int>(std::lround(std::max(0.0, placed.position.y + offset.y))));
  } else {
    gtk_window_move(gtkWindow, static_cast<int>(std::lround(placed.frame.origin.x + offset.x)),
                    static_cast<int>(std::lround(placed.frame.origin.y + offset.y)));
  }
  return TRUE;
}

}  // namespace olvero
