/*
 * Builds the two default placements through a lambda that sets only name, kind and the medium
 * family, leaving monitor and position unset.
 */
#include "desktop/PlacementRequest.h"

namespace olvero {

std::vector<PlacementRequest> defaultPlacements() {
  const auto medium = [](std::string name, std::string kind) {
    PlacementRequest request;
    request.name = std::move(name);
    request.kind = std::move(kind);
    request.family = WidgetFamily::systemMedium;
    return request;
  };
  return {medium("reminders", "RemindersWidget"), medium("suggestions", "SuggestionsWidget")};
}

}  // namespace olvero
