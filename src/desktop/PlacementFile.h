#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/DesktopPlacement.h"

namespace olvero {

// The placements the user keeps in desktop.ini, a GLib key file with one group per widget:
//
//   [reminders]
//   kind=RemindersWidget
//   family=medium          (small, medium, large; or systemSmall ...)
//   monitor=HDMI-1         (optional: the primary monitor)
//   x=1200                 (optional, with y: points from the monitor's top-left corner;
//   y=24                    without them the widget stacks in the top-right corner)
struct PlacementFile {
  std::vector<PlacementRequest> placements;
  // One line for each group left out, naming the group, the key and what is wrong with it.
  std::vector<std::string> problems;
};

// Reads `text`. A group that cannot be used is left out and named in `problems`; a text that
// is no key file at all gives no placements and one problem. `kinds` are the widgets there are.
PlacementFile readPlacementFile(std::string_view text, std::span<const std::string> kinds);

// What the host shows: the file's placements; the defaults when there is no file, or when it
// places nothing and says nothing wrong (an empty file).
std::vector<PlacementRequest> placementsToShow(const std::optional<PlacementFile>& file);

}  // namespace olvero
