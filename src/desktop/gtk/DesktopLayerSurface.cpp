/*
 * Makes GTK windows into layer-shell surfaces for desktop widgets and moves them by margins: since
 * each surface is anchored top-left, its left and top margins are its offset from the monitor's
 * corner.
 */
#include "desktop/gtk/DesktopLayerSurface.h"

#include <gtk-layer-shell/gtk-layer-shell.h>

#include <cmath>

namespace olvero {

void makeDesktopLayerSurface(GtkWindow* window) {
  gtk_layer_init_for_window(window);
  gtk_layer_set_namespace(window, "desktop");
  gtk_layer_set_layer(window, GTK_LAYER_SHELL_LAYER_BOTTOM);
  gtk_layer_set_anchor(window, GTK_LAYER_SHELL_EDGE_TOP, TRUE);
  gtk_layer_set_anchor(window, GTK_LAYER_SHELL_EDGE_LEFT, TRUE);
  gtk_layer_set_keyboard_mode(window, GTK_LAYER_SHELL_KEYBOARD_MODE_NONE);
  gtk_layer_set_exclusive_zone(window, 0);
}

void moveDesktopLayerSurface(GtkWindow* window, Point position) {
  // Margins are whole units: lround rounds halves away from zero, so a position of 12.5 points
  // gives a margin of 13.
  gtk_layer_set_margin(window, GTK_LAYER_SHELL_EDGE_LEFT, static_cast<int>(std::lround(position.x)));
  gtk_layer_set_margin(window, GTK_LAYER_SHELL_EDGE_TOP, static_cast<int>(std::lround(position.y)));
}

}  // namespace olvero
