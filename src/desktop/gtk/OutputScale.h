#pragma once

#include <gtk/gtk.h>

#include <optional>

namespace olvero {

// The scale of the output a monitor is, as the compositor shows it (1.5 where GTK 3 is told 2):
// its mode over its size in logical pixels, both asked of the compositor on a queue of our own.
// None off Wayland, and where the compositor does not say both.
std::optional<double> monitorOutputScale(GdkMonitor* monitor);

}  // namespace olvero
