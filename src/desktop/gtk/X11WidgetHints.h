#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <memory>

#include "desktop/X11WidgetMode.h"
#include "desktop/gtk/NextTurnCall.h"
#include "desktop/gtk/X11BottomWindow.h"

namespace olvero {

// What a widget's X11 window asks of the window manager beyond the desktop type (X11WidgetMode),
// for the window manager that runs now and again for the next: a host started before its window
// manager (a line in Fluxbox's startup file) sees none at first, and the window manager then
// adopts the windows it finds as their hints say. When the root's _NET_SUPPORTING_WM_CHECK
// changes and the mode with it, the window is made anew on the next turn of the main loop, and
// `remade` shows it again.
class X11WidgetHints {
 public:
  X11WidgetHints(GtkWidget* window, std::function<void()> remade);
  ~X11WidgetHints();
  X11WidgetHints(const X11WidgetHints&) = delete;
  X11WidgetHints& operator=(const X11WidgetHints&) = delete;

 private:
  static GdkFilterReturn onEvent(GdkXEvent* event, GdkEvent*, gpointer self) noexcept;
  void apply(X11WidgetMode mode);
  void windowManagerChanged();

  GtkWidget* window_;
  std::function<void()> remade_;
  X11WidgetMode mode_ = X11WidgetMode::keptBelow;
  std::unique_ptr<X11BottomWindow> bottom_;
  unsigned long root_ = 0;
  unsigned long checkAtom_ = 0;
  NextTurnCall change_;
};

}  // namespace olvero
