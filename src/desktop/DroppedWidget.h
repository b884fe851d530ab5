#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "desktop/DesktopPlacement.h"
#include "platform/layout/Geometry.h"

namespace olvero {

// The monitor a widget dropped with frame `dropped` (the session's coordinates) lands on, as an
// index into `monitors`: the one under its centre, as the user sees the widget there; when its
// centre is on none (in the gap beside a smaller monitor, or off every one), the one it overlaps
// most; when it overlaps none, `current`, the one it came from.
std::size_t monitorUnderDrop(Rect dropped, std::size_t current, std::span<const Monitor> monitors);

// What a placement calls `monitor`: its identity, when the display offers one that no other of
// `monitors` shares, so that the widget finds it on another connector; its connector otherwise.
std::string placementMonitorName(const Monitor& monitor, std::span<const Monitor> monitors);

// Where a dragged widget settles and what is kept of it: `proposed` (points from its monitor's
// top-left corner) snapped to the grid, to the edges of `others` on the same monitor and to those
// of its work `area` (see PlacementSnap.h), kept inside that area, written as its x and y in desktop.ini, with
// `monitor` as its monitor when it moved to another one. Returns the settled position, or why nothing was written.
struct DropResult {
  Point settled;
  std::optional<std::string> problem;
};
DropResult saveDroppedWidget(const std::optional<std::filesystem::path>& placementFile, const std::string& name,
                             Point proposed, Size size, const Rect& area, std::span<const Rect> others,
                             const std::optional<std::string>& monitor = std::nullopt);

}  // namespace olvero
