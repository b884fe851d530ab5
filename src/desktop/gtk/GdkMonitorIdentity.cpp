#include "desktop/gtk/GdkMonitorIdentity.h"

#include <X11/Xatom.h>
#include <X11/extensions/Xrandr.h>
#include <gdk/gdkx.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "desktop/Edid.h"
#include "desktop/MonitorIdentity.h"

namespace olvero {
namespace {

// The base block is all that is read; a longer EDID's extension blocks say nothing of who the
// display is.
constexpr long kEdidBaseBlockLongs = 128 / 4;

// The EDID property of the monitor's RandR output, as the X server read it from the display;
// empty when there is none (Xvfb, a projector that gives none, a server without RandR 1.2).
std::vector<std::uint8_t> x11Edid(GdkDisplay* display, GdkMonitor* monitor) {
  const RROutput output = gdk_x11_monitor_get_output(monitor);
  if (output == None) return {};
  Display* connection = gdk_x11_display_get_xdisplay(display);
  // Asked only for one that exists: an atom made here would outlive the host in the server.
  const Atom edid = XInternAtom(connection, "EDID", True);
  if (edid == None) return {};
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  // An output that went away in between is an X error, which is not to end the host.
  gdk_x11_display_error_trap_push(display);
  const int status = XRRGetOutputProperty(connection, output, edid, 0, kEdidBaseBlockLongs, False, False,
                                          AnyPropertyType, &type, &format, &count, &after, &data);
  const bool failed = gdk_x11_display_error_trap_pop(display) != 0;
  std::vector<std::uint8_t> bytes;
  if (!failed && status == Success && data && type == XA_INTEGER && format == 8) bytes.assign(data, data + count);
  if (data) XFree(data);
  return bytes;
}

}  // namespace

std::string monitorIdentity(GdkMonitor* monitor) {
  GdkDisplay* display = gdk_monitor_get_display(monitor);
  if (GDK_IS_X11_DISPLAY(display)) {
    // GTK 3's model on X11 is the connector and it has no make: without an EDID the connector
    // alone names the monitor.
    const std::optional<Edid> edid = parseEdid(x11Edid(display, monitor));
    return edid ? monitorIdentity(*edid) : std::string();
  }
  const auto text = [](const char* value) { return std::string_view(value ? value : ""); };
  return monitorIdentity(text(gdk_monitor_get_manufacturer(monitor)), text(gdk_monitor_get_model(monitor)), "");
}

}  // namespace olvero
