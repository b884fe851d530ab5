#pragma once

#include <string>
#include <string_view>

#include "desktop/Edid.h"

namespace olvero {

// A name for a monitor that survives a replug into another port and a reboot that renames
// connectors: its make, model and serial number, those the display offers, joined by spaces
// ("Dell U2720Q 7XK2M93"). Empty when it offers neither make nor model: only its connector
// names it then.
std::string monitorIdentity(std::string_view make, std::string_view model, std::string_view serial);

// The identity of a display by its EDID: the maker's PNP id, the product's name (its product
// code, "0x4143", when it has no name) and the serial ("DEL DELL U2720Q 7XK2M93"). Empty when
// the maker's id is unreadable and the product has no name.
std::string monitorIdentity(const Edid& edid);

// The identity of a monitor by the vendor, product and serial Mutter gives it (its display
// configuration on the session bus, its wl_output), the same as monitorIdentity(edid) gives
// the display whose EDID mutter read them from, so that a placement written on X11 names the
// monitor in a GNOME session too. Mutter writes the product code as "0x4143" and the numeric
// serial as "0x0012d687" (lowercase, and "0x00000000" for none), keeps a descriptor's padding and
// bytes that are not printable, takes any three letters as the maker's id and says "unknown"
// where it read no EDID: each is brought to what the EDID gives here. Mutter's virtual monitors
// keep their made-up names ("MetaVendor MetaVirtualMonitor 0x01").
std::string mutterMonitorIdentity(std::string_view vendor, std::string_view product, std::string_view serial);

// Whether a placement's `monitor=` value names the monitor of this identity and connector. The
// identity is the better name and is what new placements write; a connector name still matches.
bool namesMonitor(std::string_view named, std::string_view identity, std::string_view connector);

}  // namespace olvero
