#pragma once

#include <span>
#include <vector>

#include "desktop/DesktopPlacement.h"
#include "desktop/MutterDisplayState.h"
#include "platform/layout/Geometry.h"

namespace olvero {

// A monitor's work area as the GNOME Shell extension tells it (GDK on Wayland gives the whole
// monitor there): the monitor's top-left corner in mutter's layout, and the part of it the top
// bar and the docks leave, in points from that corner.
struct ShellWorkArea {
  int x = 0;
  int y = 0;
  Rect area;
  bool operator==(const ShellWorkArea&) const = default;
};

// `monitors` with the work areas the shell told: a monitor that mutter's logical monitor at a
// told corner shows takes that area, from its own top-left corner. The others keep what the
// toolkit says, as does every monitor where the area told has a number that is not finite or no
// size.
std::vector<Monitor> withShellWorkAreas(std::vector<Monitor> monitors, const MutterDisplayState& state,
                                        std::span<const ShellWorkArea> told);

}  // namespace olvero
