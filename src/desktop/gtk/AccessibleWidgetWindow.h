#pragma once

#include <gtk/gtk.h>

#include <functional>

#include "desktop/WidgetAccessibility.h"

namespace olvero {

// A toplevel window whose accessible tells assistive technologies what the widget in it shows
// and offers its click as the default action: ATK's toplevel windows have no action of their
// own, so the window is of a type whose accessible has one.
GtkWidget* newAccessibleWidgetWindow();

// What the window's accessible says from now on, and what its action does (the same as a click).
// Only what changed is set, so listeners hear of a change, not of every draw.
void setWidgetAccessibility(GtkWidget* window, const WidgetAccessibility& spoken, std::function<void()> activate);

// Takes the action away, for a window that is going: assistive technologies may keep its
// accessible after the window is destroyed, and the action would call into what is gone.
void clearWidgetAccessibility(GtkWidget* window);

}  // namespace olvero
