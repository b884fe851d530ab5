#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "desktop/GlibHandles.h"
#include "platform/layout/Geometry.h"

namespace olvero {

// A layer surface that shows a widget's pixels in its place while the widget's own surface
// cannot: it takes no input, so neither pointer nor focus ever reaches it. A widget stands in
// for itself so while it is dragged (its own surface stays where it was pressed, and the
// pointer's positions all come relative to that one place) and while its own surface is made
// anew (which hands KWin's activation back to the window that had it).
class WidgetStandIn {
 public:
  struct Callbacks {
    // Draws the widget at the stand-in's scale.
    std::function<void(cairo_t* context, int scale)> draw;
    // Its first picture has reached the compositor.
    std::function<void()> onShown;
  };

  // On `monitor` at `position` (points from its top-left corner), of the widget's `size`.
  WidgetStandIn(std::string name, GdkMonitor* monitor, Point position, Size size, Callbacks callbacks);
  ~WidgetStandIn();
  WidgetStandIn(const WidgetStandIn&) = delete;
  WidgetStandIn& operator=(const WidgetStandIn&) = delete;

  void move(Point position);
  // The widget changed: drawn again.
  void redraw();
  bool shown() const { return shown_; }

 private:
  static gboolean onDraw(GtkWidget* widget, cairo_t* context, gpointer self) noexcept;
  static void onAfterPaint(GdkFrameClock* clock, gpointer self) noexcept;
  static void onRealize(GtkWidget* widget, gpointer self) noexcept;

  std::string name_;
  Callbacks callbacks_;
  GObjectRef<GtkWidget> window_;
  std::optional<SignalConnection> afterPaint_;
  std::vector<SignalConnection> handlers_;
  bool painted_ = false;
  bool shown_ = false;
};

}  // namespace olvero
