#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/PlacementRequest.h"

namespace olvero {

// The placements the user keeps in desktop.ini, in PlacementDocument's grammar, one group per
// widget:
//
//   [reminders]
//   kind=RemindersWidget
//   family=medium          (small, medium, large; or systemSmall ...)
//   monitor=HDMI-1         (optional: the primary monitor)
//   x=1200                 (optional, with y: points from the monitor's top-left corner, with a
//   y=24                    full stop whatever the locale; without them the widget stacks in
//                           the top-right corner)
//
// The host, `desktop list` and `desktop doctor` all read it through readPlacementFileAt, so that
// what one shows the others show.
struct PlacementFile {
  std::vector<PlacementRequest> placements;
  // One line for each group left out, naming the group, the key and what is wrong with it.
  std::vector<std::string> problems;
};

// More widgets than a screen can hold are a mistake (a script gone wrong): those past this many
// are left out, with one line saying so.
inline constexpr std::size_t kMostPlacements = 256;

// Reads `text`. A group that cannot be used is left out and named in `problems`; a text that
// is no placement file at all (a malformed line, bytes that are not UTF-8) gives no placements
// and one problem naming the line. `kinds` are the widgets there are.
PlacementFile readPlacementFile(std::string_view text, std::span<const std::string> kinds);

// The file at `path` read as above; nothing when there is none. A file that cannot be read (see
// PlacementText.h) gives no placements and one problem.
std::optional<PlacementFile> readPlacementFileAt(const std::filesystem::path& path, std::span<const std::string> kinds);

// What the host shows: the defaults while there is no file; the file's placements otherwise, so
// that a file without a group shows no widget (what removing the last one leaves).
std::vector<PlacementRequest> placementsToShow(const std::optional<PlacementFile>& file);

}  // namespace olvero
