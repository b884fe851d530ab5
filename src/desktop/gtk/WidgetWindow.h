#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/DesktopSurface.h"
#include "desktop/DragTracker.h"
#include "desktop/GlibHandles.h"
#include "desktop/WidgetAccessibility.h"
#include "desktop/gtk/NextTurnCall.h"
#include "desktop/gtk/SurfaceViewport.h"
#include "desktop/gtk/WidgetStandIn.h"
#include "desktop/gtk/X11WidgetHints.h"
#include "platform/layout/Geometry.h"
#include "platform/views/EnvironmentValues.h"
#include "platform/views/LocalizationTable.h"
#include "platform/views/View.h"

namespace olvero {

// One placed widget on the desktop: a borderless window of the widget's size, transparent
// outside its rounded outline (or cut to it), below normal windows on every workspace, out of
// the taskbar, pager and window switcher, never taking focus. Clicks outside the outline pass
// through to what is below. It draws the view it holds with the renderer, at its own scale.
class WidgetWindow {
 public:
  struct Callbacks {
    std::function<void(double milliseconds)> onDrawn;
    std::function<void()> onClick;                      // a press and release without moving, inside the outline
    std::function<void(const GdkEvent* event)> onMenu;  // a press of the secondary button
    // A drag beyond the platform's threshold, dropped: how far it went, in points. The window
    // follows the pointer meanwhile; where it settles, and on which monitor, is the host's to say.
    std::function<void(Point offset)> onDrop;
    // Under the GNOME Shell extension, which alone moves the window: where the window is to be
    // while it is dragged, in points from the corner of the monitor it was placed on.
    std::function<void(Point position)> onDragged;
    // The session closed the window: on Wayland, the compositor closes a layer surface whose
    // output went away. The window stays, hidden from the next `place`, which shows it anew.
    std::function<void()> onClosed;
  };

  // `name` is the placement's, for messages; `localization` is the catalog the texts are looked
  // up in, and outlives the window.
  WidgetWindow(std::string name, DesktopSurface surface, WidgetFamily family, const LocalizationTable& localization,
               Callbacks callbacks);
  ~WidgetWindow();
  WidgetWindow(const WidgetWindow&) = delete;
  WidgetWindow& operator=(const WidgetWindow&) = delete;

  // Puts the window on `monitor` at `position` (points from its top-left corner; `frame` is the
  // same place in the session's coordinates) and shows it.
  void place(GdkMonitor* monitor, Point position, Rect frame);
  // What to draw, and when it changes, a redraw; and what the window's accessible says of it.
  void setContent(View view, EnvironmentValues environment, const WidgetAccessibility& spoken);

  // Another size for the same window: where the compositor places and stacks windows itself
  // (GNOME), a new window would be put on top of the user's and take the focus.
  void resize(WidgetFamily family);
  // Names the window on the session bus (GTK's window properties on Wayland), so that the GNOME
  // Shell extension knows which of the host's widgets it is.
  void nameOnBus(const std::string& objectPath, const std::string& busName);

  // Device pixels per point the widget was last drawn at: the toolkit's scale, or the output's
  // fractional one where the compositor shows the drawing pixel for pixel (see FractionalScale.h).
  double scale() const { return drawnScale_; }

  // The GNOME Shell extension has the window at `position` (points from the corner of the
  // monitor it was placed on): while it is dragged, mutter's later pointer positions are
  // relative to that place.
  void moved(Point position);

  GtkWidget* widget() const { return window_.get(); }

 private:
  // GTK's handlers: each is an edge that no exception crosses (see CallbackEdge.h).
  static gboolean onDraw(GtkWidget* widget, cairo_t* context, gpointer self) noexcept;
  static gboolean onPress(GtkWidget* widget, GdkEventButton* event, gpointer self) noexcept;
  static gboolean onRelease(GtkWidget* widget, GdkEventButton* event, gpointer self) noexcept;
  static gboolean onMotion(GtkWidget* widget, GdkEventMotion* event, gpointer self) noexcept;
  static void onRealize(GtkWidget* widget, gpointer self) noexcept;
  static void onCompositedChanged(GdkScreen* screen, gpointer self) noexcept;
  static void onScaleFactor(GObject*, GParamSpec*, gpointer self) noexcept;
  static void onUnmap(GtkWidget* widget, gpointer self) noexcept;
  static gboolean onDelete(GtkWidget* widget, GdkEvent* event, gpointer self) noexcept;
  static void onAfterPaint(GdkFrameClock* clock, gpointer self) noexcept;
  static gboolean onCrossing(GtkWidget* widget, GdkEventCrossing* event, gpointer self) noexcept;

  void draw(cairo_t* context);
  // The widget's pixels at `scale`, as `render` draws them.
  void drawContent(cairo_t* context, double scale);
  void press(const GdkEventButton& event);
  void release(const GdkEventButton& event);
  void motion(const GdkEventMotion& event);
  void pointerMoved(Point pointer);
  // Where an event says the pointer is, in the frame a drag is followed in (see DragTracker).
  Point pointerAt(double x, double y, double xRoot, double yRoot) const;

  void scaleChanged();
  // A layer surface's stand-in (see WidgetStandIn), made where the widget is shown at `position`.
  std::unique_ptr<WidgetStandIn> makeStandIn(Point position);
  void standInShown();
  // After a drag or a click that KWin answered by activating the widget: the widget's surface
  // is made anew behind its stand-in, at its place.
  void renewWhenStandInShows();
  void renew();

  bool composited() const;
  int toolkitScale() const;
  // Asks the compositor the scale of the output `monitor` is, where the window is, and draws
  // again if it changed.
  void learnOutputScale(GdkMonitor* monitor);
  void applyVisualAndShape();

  std::string name_;
  DesktopSurface surface_;
  WidgetFamily family_;
  const LocalizationTable& localization_;
  Callbacks callbacks_;
  GObjectRef<GtkWidget> window_;
  // On the window and on its screen; disconnected before the window is destroyed.
  std::vector<SignalConnection> handlers_;
  // On X11: what the window manager is asked beyond the desktop type, following a change of it.
  std::unique_ptr<X11WidgetHints> x11Hints_;
  std::optional<View> view_;
  EnvironmentValues environment_;
  // From a press of the primary button to its release.
  std::optional<DragTracker> drag_;
  // A layer surface's: what shows the widget while its own surface is dragged or made anew.
  std::unique_ptr<WidgetStandIn> standIn_;
  // The own surface draws nothing while the stand-in shows the widget.
  bool standingIn_ = false;
  // Released: the own surface is made anew once the stand-in shows.
  bool renewPending_ = false;
  NextTurnCall renewal_{[this] { renewWhenStandInShows(); }};
  // Made anew: the stand-in goes once the own surface's first paint reaches the compositor.
  std::optional<SignalConnection> afterPaint_;
  bool paintedSinceRenewal_ = false;
  bool closed_ = false;
  // On Wayland: the compositor's cropping of the window's buffer, and the scale of the output
  // the window is on, where the compositor tells it.
  std::unique_ptr<SurfaceViewport> viewport_;
  std::optional<double> outputScale_;
  double drawnScale_ = 1;
  // Where `place` put the window, to put it there again when it is made anew.
  struct Placement {
    GdkMonitor* monitor;
    Point position;
    Rect frame;
  };
  std::optional<Placement> placed_;
  // Under the GNOME Shell extension: the scale of the monitor the window was shown on, and its
  // showing anew when that scale changes (see scaleChanged).
  std::optional<int> shownAtScale_;
  NextTurnCall showAnew_{[this] {
    gtk_widget_hide(window_.get());
    if (placed_) place(placed_->monitor, placed_->position, placed_->frame);
  }};
};

}  // namespace olvero
