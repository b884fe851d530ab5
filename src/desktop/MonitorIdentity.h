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

// Whether a placement's `monitor=` value names the monitor of this identity and connector. The
// identity is the better name and is what new placements write; a connector name still matches.
bool namesMonitor(std::string_view named, std::string_view identity, std::string_view connector);

}  // namespace olvero
