#pragma once

#include <gtk/gtk.h>

#include "desktop/GlibHandles.h"

namespace olvero {

// Makes a toplevel's X11 window one the window manager never manages (override-redirect), and
// keeps it at the bottom of the root window's stack, under every other program's window: where a
// tiling window manager would tile or float a managed window above the tiled ones.
//
// Event-driven: it watches the root's children (SubstructureNotify) and lowers the window again
// only when a restack leaves another program's window under it (see BottomStacking.h); no timer,
// and nothing at all while no window is restacked. The window is made unmanaged each time it is
// made (its visual can change with the compositor), and lowered each time it is shown.
class X11BottomWindow {
 public:
  explicit X11BottomWindow(GtkWidget* window);
  ~X11BottomWindow();
  X11BottomWindow(const X11BottomWindow&) = delete;
  X11BottomWindow& operator=(const X11BottomWindow&) = delete;

 private:
  static void onRealize(GtkWidget* widget, gpointer self) noexcept;
  static void onMap(GtkWidget* widget, gpointer self) noexcept;
  static GdkFilterReturn onEvent(GdkXEvent* event, GdkEvent*, gpointer self) noexcept;
  void restacked(unsigned long window, unsigned long above);

  GtkWidget* window_;
  unsigned long root_ = 0;
  SignalConnection realize_;
  SignalConnection map_;
};

}  // namespace olvero
