#include "desktop/DroppedWidget.h"

#include <sstream>

#include "desktop/PlacementEdits.h"
#include "desktop/PlacementSnap.h"

namespace olvero {
namespace {

std::string points(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

}  // namespace

DropResult saveDroppedWidget(const std::optional<std::filesystem::path>& placementFile, const std::string& name,
                             Point proposed, Size size, Size monitor, std::span<const Rect> others) {
  DropResult result{.settled = snappedPosition(proposed, size, monitor, others), .problem = std::nullopt};
  if (!placementFile) {
    result.problem = "nowhere to keep the placements: set XDG_CONFIG_HOME or HOME";
    return result;
  }
  LoadedPlacements loaded = loadPlacements(*placementFile);
  if (!loaded.document) {
    result.problem = loaded.problem;
    return result;
  }
  // The defaults are shown while the file places nothing: one of them is what moved.
  writeDefaultsInto(*loaded.document);
  if (!loaded.document->hasGroup(name)) {
    result.problem = "no widget named '" + name + "' in " + placementFile->string();
    return result;
  }
  loaded.document->set(name, "x", points(result.settled.x));
  loaded.document->set(name, "y", points(result.settled.y));
  result.problem = storePlacements(*placementFile, *loaded.document);
  return result;
}

}  // namespace olvero
