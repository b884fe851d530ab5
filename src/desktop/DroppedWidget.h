#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "platform/layout/Geometry.h"

namespace olvero {

// Where a dragged widget settles and what is kept of it: `proposed` (points from its monitor's
// top-left corner) snapped to the grid and to the edges of `others` on the same monitor (see
// PlacementSnap.h), written as its x and y in desktop.ini. Returns the settled position, or
// why nothing was written.
struct DropResult {
  Point settled;
  std::optional<std::string> problem;
};
DropResult saveDroppedWidget(const std::optional<std::filesystem::path>& placementFile, const std::string& name,
                             Point proposed, Size size, Size monitor, std::span<const Rect> others);

}  // namespace olvero
