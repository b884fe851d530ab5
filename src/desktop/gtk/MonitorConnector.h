#pragma once

#include <gtk/gtk.h>

#include <string>

namespace olvero {

// The name of the connector a monitor is plugged into ("HDMI-1", "DP-2", "HEADLESS-1"), by
// which placements name monitors. GTK 3 gives it as the monitor's model on X11 (the RandR
// output's name); on Wayland it is asked of the compositor through the xdg-output protocol,
// since GTK 3 keeps it to itself. "monitor-N" (N: the monitor's number) when neither answers.
std::string monitorConnector(GdkMonitor* monitor, int index);

}  // namespace olvero
