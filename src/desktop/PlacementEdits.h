#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "desktop/PlacementDocument.h"
#include "platform/family/WidgetFamily.h"

namespace olvero {

// What the arranging commands and the gallery do to desktop.ini, without GLib.

// "small" for WidgetFamily::systemSmall: what the file says.
std::string shortFamilyName(WidgetFamily family);

// What the host shows while the file places nothing is the two default widgets: an edit starts
// by writing them in, so that adding a widget does not take them away.
void writeDefaultsInto(PlacementDocument& document);

// Adds a widget of `kind` under a new name (the kind without "Widget", in lower case, numbered
// when taken), which it returns. Without `x` and `y` the host finds it a free place.
std::string addPlacement(PlacementDocument& document, const std::string& kind, WidgetFamily family,
                         const std::optional<std::string>& monitor,
                         const std::optional<std::pair<std::string, std::string>>& position);

// Removes a widget; the last one removed leaves a file that shows none (an empty file would
// bring the defaults back).
void removePlacement(PlacementDocument& document, const std::string& name);

// The file as it stands, an empty document when there is none, or why it cannot be edited
// (unreadable, or a malformed line: "FILE:LINE: ..."), leaving it as it is.
struct LoadedPlacements {
  std::optional<PlacementDocument> document;
  std::string problem;
};
LoadedPlacements loadPlacements(const std::filesystem::path& path);

// Replaces the file whole: written beside it, flushed, renamed over it, so that a reader sees
// the old text or the new one. Returns why not, or nothing.
std::optional<std::string> storePlacements(const std::filesystem::path& path, const PlacementDocument& document);

}  // namespace olvero
