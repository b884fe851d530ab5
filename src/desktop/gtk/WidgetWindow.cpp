#include "desktop/gtk/WidgetWindow.h"

#include <X11/Xatom.h>
#include <gdk/gdkwayland.h>
#include <gdk/gdkx.h>
#include <gtk-layer-shell/gtk-layer-shell.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <iostream>

#include "desktop/CallbackEdge.h"
#include "desktop/DesktopStacking.h"
#include "desktop/FractionalScale.h"
#include "desktop/GlibHandles.h"
#include "desktop/gtk/AccessibleWidgetWindow.h"
#include "desktop/gtk/DesktopLayerSurface.h"
#include "desktop/gtk/OutputScale.h"
#include "desktop/gtk/X11WindowManager.h"
#include "platform/layout/WidgetCanvas.h"
#include "platform/render/WidgetDrawing.h"

namespace olvero {
namespace {

// The outline as a region of whole points: a point is inside when its centre is. Used as the
// input shape everywhere, and as the window's shape where nothing composites.
using Region = GlibOwned<cairo_region_t, cairo_region_destroy>;

Region outlineRegion(WidgetFamily family) {
  const Size size = widgetSize(family);
  const CairoSurface mask(cairo_image_surface_create(CAIRO_FORMAT_A1, static_cast<int>(std::ceil(size.width)),
                                                     static_cast<int>(std::ceil(size.height))),
                          "the widget's outline");
  const CairoContext context(mask);
  cairo_set_antialias(context.get(), CAIRO_ANTIALIAS_NONE);
  traceWidgetOutline(context.get(), family);
  cairo_fill(context.get());
  cairo_surface_flush(mask.get());
  return Region(gdk_cairo_region_create_from_surface(mask.get()));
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
  const GObjectRef<GtkCssProvider> provider(gtk_css_provider_new());
  gtk_css_provider_load_from_data(provider.get(), "* { transition: none; }", -1, nullptr);
  gtk_style_context_add_provider(gtk_widget_get_style_context(widget), GTK_STYLE_PROVIDER(provider.get()),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

}  // namespace

WidgetWindow::WidgetWindow(std::string name, DesktopSurface surface, WidgetFamily family,
                           const LocalizationTable& localization, Callbacks callbacks)
    : name_(std::move(name)),
      surface_(surface),
      family_(family),
      localization_(localization),
      callbacks_(std::move(callbacks)) {
  // The reference is the window's own, not GTK's list of toplevels': it stays until destroyed.
  window_.reset(GTK_WIDGET(g_object_ref_sink(newAccessibleWidgetWindow())));
  GtkWidget* widget = window_.get();
  GtkWindow* window = GTK_WINDOW(widget);
  const Size size = widgetSize(family);
  gtk_window_set_title(window, "Olvero widget");
  gtk_window_set_decorated(window, FALSE);
  gtk_window_set_resizable(window, FALSE);
  gtk_widget_set_size_request(widget, static_cast<int>(size.width), static_cast<int>(size.height));
  gtk_window_set_default_size(window, static_cast<int>(size.width), static_cast<int>(size.height));
  gtk_widget_set_app_paintable(widget, TRUE);
  withoutStyleTransitions(widget);
  gtk_window_set_skip_taskbar_hint(window, TRUE);
  gtk_window_set_skip_pager_hint(window, TRUE);
  gtk_window_set_accept_focus(window, FALSE);
  // On X11 not focusing on map would write _NET_WM_USER_TIME = 0, which mutter-family window
  // managers take for a window mapped behind the user's back: under the focused window (the
  // file manager's desktop, once clicked) and flagged as demanding attention. Not accepting
  // focus already keeps it away there.
  if (surface_ != DesktopSurface::x11) gtk_window_set_focus_on_map(window, FALSE);
  gtk_widget_add_events(widget, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_BUTTON1_MOTION_MASK |
                                    GDK_ENTER_NOTIFY_MASK | GDK_LEAVE_NOTIFY_MASK);

  if (surface_ == DesktopSurface::layerShell) {
    makeDesktopLayerSurface(window);
  } else if (surface_ == DesktopSurface::x11) {
    // The desktop type: window managers keep such windows below all others, on every
    // workspace, out of the taskbar, pager and switcher, and leave them in place when the user
    // shows the desktop (Openbox hides every normal and utility window then; a dock would
    // stay, but docks ignore keep-below and rise above windows). What else depends on the
    // window manager (X11WidgetHints.h); once the window exists its list of types is written
    // for the window manager at hand (onRealize).
    gtk_window_set_type_hint(window, GDK_WINDOW_TYPE_HINT_DESKTOP);
    gtk_window_stick(window);
    handlers_.emplace_back(widget,
                           g_signal_connect_after(widget, "realize", G_CALLBACK(&WidgetWindow::onRealize), this));
    x11Hints_ = std::make_unique<X11WidgetHints>(widget, [this] {
      if (placed_) place(placed_->monitor, placed_->position, placed_->frame);
    });
    GdkScreen* screen = gtk_widget_get_screen(widget);
    handlers_.emplace_back(
        screen, g_signal_connect(screen, "composited-changed", G_CALLBACK(&WidgetWindow::onCompositedChanged), this));
  }
  if (GDK_IS_WAYLAND_DISPLAY(gtk_widget_get_display(widget))) {
    viewport_ = std::make_unique<SurfaceViewport>(gtk_widget_get_display(widget));
  }
  drawnScale_ = toolkitScale();
  applyVisualAndShape();
  const auto connect = [&](const char* signal, GCallback handler) {
    handlers_.emplace_back(widget, g_signal_connect(widget, signal, handler, this));
  };
  connect("draw", G_CALLBACK(&WidgetWindow::onDraw));
  connect("button-press-event", G_CALLBACK(&WidgetWindow::onPress));
  connect("button-release-event", G_CALLBACK(&WidgetWindow::onRelease));
  connect("motion-notify-event", G_CALLBACK(&WidgetWindow::onMotion));
  connect("leave-notify-event", G_CALLBACK(&WidgetWindow::onCrossing));
  connect("enter-notify-event", G_CALLBACK(&WidgetWindow::onCrossing));
  connect("notify::scale-factor", G_CALLBACK(&WidgetWindow::onScaleFactor));
  connect("delete-event", G_CALLBACK(&WidgetWindow::onDelete));
  connect("unmap", G_CALLBACK(&WidgetWindow::onUnmap));
}

WidgetWindow::~WidgetWindow() {
  // Nothing calls back into this object from here on: not the window's handlers while it is
  // destroyed, and not its accessible, which a screen reader may hold after the window is gone.
  handlers_.clear();
  x11Hints_.reset();
  viewport_.reset();
  afterPaint_.reset();
  standIn_.reset();
  clearWidgetAccessibility(window_.get());
  gtk_widget_destroy(window_.get());
}

bool WidgetWindow::composited() const {
  GdkScreen* screen = gtk_widget_get_screen(window_.get());
  return gdk_screen_is_composited(screen) && gdk_screen_get_rgba_visual(screen);
}

void WidgetWindow::applyVisualAndShape() {
  GdkScreen* screen = gtk_widget_get_screen(window_.get());
  const bool transparent = composited();
  const bool wasVisible = gtk_widget_get_visible(window_.get());
  GdkVisual* visual = transparent ? gdk_screen_get_rgba_visual(screen) : gdk_screen_get_system_visual(screen);
  if (gtk_widget_get_visual(window_.get()) != visual) {
    // A window's visual is fixed once it exists on the server: make it anew.
    if (gtk_widget_get_realized(window_.get())) {
      gtk_widget_hide(window_.get());
      gtk_widget_unrealize(window_.get());
    }
    gtk_widget_set_visual(window_.get(), visual);
  }
  const Region region = outlineRegion(family_);
  gtk_widget_input_shape_combine_region(window_.get(), region.get());
  gtk_widget_shape_combine_region(window_.get(), transparent ? nullptr : region.get());
  if (wasVisible && !gtk_widget_get_visible(window_.get()) && placed_)
    place(placed_->monitor, placed_->position, placed_->frame);
  gtk_widget_queue_draw(window_.get());
}

void WidgetWindow::place(GdkMonitor* monitor, Point position, Rect frame) {
  placed_ = Placement{monitor, position, frame};
  GtkWindow* window = GTK_WINDOW(window_.get());
  if (closed_) {
    // Hidden, its closed surface goes; shown again below, it gets a new one.
    closed_ = false;
    gtk_widget_hide(window_.get());
  }
  if (surface_ == DesktopSurface::layerShell) {
    gtk_layer_set_monitor(window, monitor);
    moveDesktopLayerSurface(window, position);
  } else {
    gtk_window_move(window, static_cast<int>(std::lround(frame.origin.x)),
                    static_cast<int>(std::lround(frame.origin.y)));
  }
  const bool showing = !gtk_widget_get_visible(window_.get());
  learnOutputScale(monitor);
  gtk_widget_show(window_.get());
  // What mutter sizes a window it maps for: its monitor's scale (the window's own follows once
  // the compositor says it is on that monitor).
  if (showing) shownAtScale_ = gdk_monitor_get_scale_factor(monitor);
}

void WidgetWindow::learnOutputScale(GdkMonitor* monitor) {
  if (!viewport_ || !viewport_->offered() || !monitor) return;
  const std::optional<double> scale = monitorOutputScale(monitor);
  if (scale == outputScale_) return;
  outputScale_ = scale;
  gtk_widget_queue_draw(window_.get());
}

void WidgetWindow::setContent(View view, EnvironmentValues environment, const WidgetAccessibility& spoken) {
  view_ = std::move(view);
  environment_ = std::move(environment);
  setWidgetAccessibility(window_.get(), spoken, [this] {
    if (callbacks_.onClick) callbacks_.onClick();
  });
  gtk_widget_queue_draw(window_.get());
  if (standIn_) standIn_->redraw();
}

void WidgetWindow::resize(WidgetFamily family) {
  family_ = family;
  const Size size = widgetSize(family);
  GtkWindow* window = GTK_WINDOW(window_.get());
  gtk_widget_set_size_request(window_.get(), static_cast<int>(size.width), static_cast<int>(size.height));
  gtk_window_resize(window, static_cast<int>(size.width), static_cast<int>(size.height));
  view_.reset();
  applyVisualAndShape();
  // Its picture is of the old size: the widget's own surface shows the new one.
  standIn_.reset();
  standingIn_ = false;
}

void WidgetWindow::nameOnBus(const std::string& objectPath, const std::string& busName) {
  GdkDisplay* display = gtk_widget_get_display(window_.get());
  if (!GDK_IS_WAYLAND_DISPLAY(display)) return;
  gtk_widget_realize(window_.get());
  // What GtkApplicationWindow tells the compositor of itself; mutter keeps it with the window.
  gdk_wayland_window_set_dbus_properties_libgtk_only(gtk_widget_get_window(window_.get()), nullptr, nullptr, nullptr,
                                                     objectPath.c_str(), nullptr, busName.c_str());
}

int WidgetWindow::toolkitScale() const { return gtk_widget_get_scale_factor(window_.get()); }

void WidgetWindow::moved(Point position) {
  if (!drag_ || !placed_) return;
  drag_->commit({position.x - placed_->position.x, position.y - placed_->position.y});
}

gboolean WidgetWindow::onDraw(GtkWidget*, cairo_t* context, gpointer self) noexcept {
  auto* window = static_cast<WidgetWindow*>(self);
  atCallbackEdge(window->name_, [window, context] { window->draw(context); });
  return TRUE;
}

void WidgetWindow::draw(cairo_t* context) {
  const gint64 start = g_get_monotonic_time();
  // GTK commits the surface after this paint.
  paintedSinceRenewal_ = true;
  const int buffer = toolkitScale();
  const Size size = widgetSize(family_);
  const SurfaceDrawing drawing = surfaceDrawing(size, buffer, outputScale_, viewport_ && viewport_->offered());
  if (viewport_) viewport_->show(gtk_widget_get_window(window_.get()), drawing.source, size);
  drawnScale_ = drawing.scale;
  {
    const CairoSavedState saved(context);
    cairo_set_operator(context, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(context, 0, 0, 0, 0);
    cairo_paint(context);
  }
  if (!view_ || standingIn_) return;
  try {
    // At a fractional scale the drawing fills the buffer's top-left part, pixel for pixel, which
    // the viewport shows over the whole window.
    const CairoSavedState saved(context);
    cairo_scale(context, drawing.scale / buffer, drawing.scale / buffer);
    drawContent(context, drawing.scale);
  } catch (const std::exception& error) {
    std::cerr << "olvero-widgets: drawing a widget: " << error.what() << '\n';
    return;
  }
  if (callbacks_.onDrawn) callbacks_.onDrawn(static_cast<double>(g_get_monotonic_time() - start) / 1000.0);
}

void WidgetWindow::drawContent(cairo_t* context, double scale) {
  if (!view_) return;
  // Drawn in process onto an image of the window's device pixels, then copied: the window's
  // own surface would send the drawing to the X server, whose rasteriser anti-aliases curves
  // a little differently, and the screen would no longer show exactly what `render` draws.
  const CairoSurface image = drawWidgetImage(
      *view_, environment_, scale, composited() ? WidgetEdge::transparent : WidgetEdge::background, localization_);
  const CairoSavedState saved(context);
  cairo_set_source_surface(context, image.get(), 0, 0);
  cairo_set_operator(context, CAIRO_OPERATOR_SOURCE);
  cairo_paint(context);
}

gboolean WidgetWindow::onPress(GtkWidget*, GdkEventButton* event, gpointer self) noexcept {
  auto* window = static_cast<WidgetWindow*>(self);
  atCallbackEdge(window->name_, [window, event] { window->press(*event); });
  return TRUE;
}

void WidgetWindow::press(const GdkEventButton& event) {
  if (event.button == GDK_BUTTON_SECONDARY && event.type == GDK_BUTTON_PRESS && callbacks_.onMenu) {
    callbacks_.onMenu(reinterpret_cast<const GdkEvent*>(&event));
    return;
  }
  if (event.button == GDK_BUTTON_PRIMARY && event.type == GDK_BUTTON_PRESS) {
    drag_.emplace(pointerAt(event.x, event.y, event.x_root, event.y_root), clickSlop());
    // GDK holds the last of a row of motions until the window's next frame, and asks for that
    // frame only when the motion is alone in its queue: one that comes behind the stand-in's
    // own events would wait for the pointer's next event. Motions not compressed each ask.
    if (surface_ == DesktopSurface::layerShell) gdk_window_set_event_compression(event.window, FALSE);
  }
}

Point WidgetWindow::pointerAt(double x, double y, double xRoot, double yRoot) const {
  // A Wayland surface knows only positions relative to itself, and moves as the drag goes (see
  // DragTracker): a toplevel's root positions are its own ones. X11 gives root positions, which
  // stay put as the window moves.
  if (surface_ == DesktopSurface::layerShell || surface_ == DesktopSurface::shellWindow) return {x, y};
  return {xRoot, yRoot};
}

gboolean WidgetWindow::onRelease(GtkWidget*, GdkEventButton* event, gpointer self) noexcept {
  auto* window = static_cast<WidgetWindow*>(self);
  atCallbackEdge(window->name_, [window, event] { window->release(*event); });
  return TRUE;
}

void WidgetWindow::release(const GdkEventButton& event) {
  if (event.button != GDK_BUTTON_PRIMARY || !drag_) return;
  const DragTracker drag = *drag_;
  drag_.reset();
  // KWin activates a window it is clicked on, whatever its type, layer or keyboard
  // interactivity (a layer surface's focus is taken without asking it), and gives it the
  // keyboard; it gives the focus back to the window that had it when the active one goes. So
  // the widget's surface is made anew, behind a stand-in that shows it meanwhile. After a drag
  // the widget's own surface, which stayed where it was pressed, is made anew at its new place.
  if (surface_ == DesktopSurface::layerShell && (drag.dragging() || gtk_window_is_active(GTK_WINDOW(window_.get())))) {
    renewPending_ = true;
  }
  if (renewPending_) renewal_.schedule();
  if (drag.dragging()) {
    // On X11 the release's root position is where the pointer is (the window manager may have
    // held the window back); a layer surface's drop is the last place asked for, kept on the
    // monitor, and so is one under the GNOME Shell extension, whose release is relative to a
    // window that may not have moved yet.
    const Point dropped = surface_ == DesktopSurface::x11
                              ? drag.offsetAt(pointerAt(event.x, event.y, event.x_root, event.y_root))
                              : drag.dropOffset();
    if (surface_ == DesktopSurface::layerShell && placed_) {
      // The own surface is made anew where the stand-in left the widget, until the host places
      // it where the drop settles (once the file it writes is read again).
      moveDesktopLayerSurface(GTK_WINDOW(window_.get()),
                              {placed_->position.x + dropped.x, placed_->position.y + dropped.y});
    }
    if (callbacks_.onDrop) callbacks_.onDrop(dropped);
    return;
  }
  if (drag.click(pointerAt(event.x, event.y, event.x_root, event.y_root)) && callbacks_.onClick) callbacks_.onClick();
}

std::unique_ptr<WidgetStandIn> WidgetWindow::makeStandIn(Point position) {
  return std::make_unique<WidgetStandIn>(
      name_, placed_->monitor, position, widgetSize(family_),
      WidgetStandIn::Callbacks{
          .draw = [this](cairo_t* context, int scale) { drawContent(context, scale); },
          .onShown = [this] { standInShown(); },
      });
}

void WidgetWindow::standInShown() {
  if (drag_) {
    // Pressed: the stand-in shows the widget now; the own surface, which the pointer's
    // positions are relative to, stays where it was pressed until the release.
    standingIn_ = true;
    gtk_widget_queue_draw(window_.get());
    return;
  }
  if (renewPending_) renew();
}

void WidgetWindow::renewWhenStandInShows() {
  // Never while the button is held: the pointer's positions are relative to the own surface.
  if (!renewPending_ || !placed_ || drag_) return;
  if (closed_) {
    // The compositor closed the surface: the host shows the widget anew.
    renewPending_ = false;
    standingIn_ = false;
    standIn_.reset();
    return;
  }
  if (!standIn_) standIn_ = makeStandIn(placed_->position);
  if (standIn_->shown()) renew();
}

void WidgetWindow::renew() {
  renewPending_ = false;
  standingIn_ = false;
  paintedSinceRenewal_ = false;
  GdkFrameClock* clock = gtk_widget_get_frame_clock(window_.get());
  if (clock && !afterPaint_) {
    afterPaint_.emplace(clock, g_signal_connect(clock, "after-paint", G_CALLBACK(&WidgetWindow::onAfterPaint), this));
  }
  // A new surface at the margins last set: the compositor forgets the old one, its activation
  // with it.
  gtk_widget_hide(window_.get());
  gtk_widget_show(window_.get());
}

void WidgetWindow::onRealize(GtkWidget* widget, gpointer self) noexcept {
  // Which types, and why, is the window manager's matter (see DesktopStacking.h); GTK writes one.
  GdkWindow* window = gtk_widget_get_window(widget);
  if (!GDK_IS_X11_WINDOW(window)) return;
  atCallbackEdge(static_cast<WidgetWindow*>(self)->name_, [window] {
    GdkDisplay* display = gdk_window_get_display(window);
    std::vector<Atom> types;
    for (const std::string& name :
         widgetWindowTypes(x11WindowManagerName(gdk_window_get_display(window)).value_or(""))) {
      types.push_back(gdk_x11_get_xatom_by_name_for_display(display, name.c_str()));
    }
    XChangeProperty(GDK_WINDOW_XDISPLAY(window), GDK_WINDOW_XID(window),
                    gdk_x11_get_xatom_by_name_for_display(display, "_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(types.data()), static_cast<int>(types.size()));
  });
}

void WidgetWindow::onCompositedChanged(GdkScreen*, gpointer self) noexcept {
  auto* window = static_cast<WidgetWindow*>(self);
  atCallbackEdge(window->name_, [window] { window->applyVisualAndShape(); });
}

gboolean WidgetWindow::onDelete(GtkWidget*, GdkEvent*, gpointer self) noexcept {
  // Only the host ends a widget. gtk-layer-shell turns the compositor's closing of a layer
  // surface into this request, from inside the display's event dispatch: nothing is changed
  // here but a note, and the host places the window again once the event is handled.
  auto* window = static_cast<WidgetWindow*>(self);
  window->closed_ = true;
  atCallbackEdge(window->name_, [window] {
    if (window->callbacks_.onClosed) window->callbacks_.onClosed();
  });
  return TRUE;
}

void WidgetWindow::onScaleFactor(GObject*, GParamSpec*, gpointer self) noexcept {
  auto* window = static_cast<WidgetWindow*>(self);
  atCallbackEdge(window->name_, [window] { window->scaleChanged(); });
}

void WidgetWindow::scaleChanged() {
  // Drawn again at the new scale from the view held: the provider is not asked.
  GtkWidget* widget = window_.get();
  // The monitor it is on now: the one it was placed on may be gone (unplugged), and the host
  // places it anew a moment later.
  GdkWindow* shown = gtk_widget_get_window(widget);
  if (shown) learnOutputScale(gdk_display_get_monitor_at_window(gtk_widget_get_display(widget), shown));
  gtk_widget_queue_draw(widget);
  // mutter 43 keeps a Wayland window it showed on a monitor whose scale then changes at its old
  // size in device pixels (half size after a change from 1 to 2), whatever the window draws: a
  // window shown anew is sized at its monitor's scale.
  if (surface_ == DesktopSurface::shellWindow && shownAtScale_ && *shownAtScale_ != toolkitScale()) {
    showAnew_.schedule();
  }
}

void WidgetWindow::onUnmap(GtkWidget*, gpointer self) noexcept {
  // GTK 3 destroys a hidden window's surface on Wayland, and the viewport with it is of no use;
  // a new surface may come at the same address.
  auto* window = static_cast<WidgetWindow*>(self);
  if (window->viewport_) window->viewport_->drop();
}

gboolean WidgetWindow::onMotion(GtkWidget*, GdkEventMotion* event, gpointer self) noexcept {
  auto* window = static_cast<WidgetWindow*>(self);
  atCallbackEdge(window->name_, [window, event] { window->motion(*event); });
  return TRUE;
}

gboolean WidgetWindow::onCrossing(GtkWidget*, GdkEventCrossing* event, gpointer self) noexcept {
  // GTK turns the motion that takes the pointer out of the window's extent (or back into it)
  // into this crossing, which carries the pointer's position: during a drag it is a motion.
  // sway, which keeps the surface's place at the press as the frame, sends such positions.
  auto* window = static_cast<WidgetWindow*>(self);
  atCallbackEdge(window->name_, [window, event] {
    window->pointerMoved(window->pointerAt(event->x, event->y, event->x_root, event->y_root));
  });
  return FALSE;
}

void WidgetWindow::motion(const GdkEventMotion& event) {
  pointerMoved(pointerAt(event.x, event.y, event.x_root, event.y_root));
}

void WidgetWindow::pointerMoved(Point pointer) {
  if (!drag_ || !placed_ || !callbacks_.onDrop) return;
  const std::optional<Point> offset = drag_->follow(pointer);
  if (!offset) return;
  // The window follows the pointer; the file is written once, on the drop.
  GtkWindow* gtkWindow = GTK_WINDOW(window_.get());
  const Placement& placed = *placed_;
  if (surface_ == DesktopSurface::layerShell) {
    // A margin is never negative: the offset asked is where the surface can go. The stand-in
    // goes there; the own surface, which the pointer's positions are relative to, stays.
    const Point margin{std::round(std::max(0.0, placed.position.x + offset->x)),
                       std::round(std::max(0.0, placed.position.y + offset->y))};
    drag_->ask({margin.x - placed.position.x, margin.y - placed.position.y});
    if (standIn_) {
      standIn_->move(margin);
    } else {
      standIn_ = makeStandIn(margin);
    }
  } else if (surface_ == DesktopSurface::shellWindow) {
    // A Wayland toplevel cannot move itself: the extension moves it and says where (`moved`).
    drag_->ask(*offset);
    if (callbacks_.onDragged) callbacks_.onDragged({placed.position.x + offset->x, placed.position.y + offset->y});
  } else {
    drag_->ask(*offset);
    gtk_window_move(gtkWindow, static_cast<int>(std::lround(placed.frame.origin.x + offset->x)),
                    static_cast<int>(std::lround(placed.frame.origin.y + offset->y)));
  }
}

void WidgetWindow::onAfterPaint(GdkFrameClock*, gpointer self) noexcept {
  // A frame may pass without a paint of this window (one only to hand over held events): then
  // nothing was committed. Once the new surface's first picture is, the stand-in goes.
  auto* window = static_cast<WidgetWindow*>(self);
  if (!window->paintedSinceRenewal_ || window->renewPending_) return;
  atCallbackEdge(window->name_, [window] {
    window->standIn_.reset();
    window->afterPaint_.reset();
  });
}

}  // namespace olvero
