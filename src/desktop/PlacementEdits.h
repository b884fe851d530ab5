#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "desktop/PlacementDocument.h"
#include "platform/family/WidgetFamily.h"

namespace olvero {

// What the arranging commands, the host's drag and menu and the gallery do to desktop.ini,
// without GLib.

// "small" for WidgetFamily::systemSmall: what the file says.
std::string shortFamilyName(WidgetFamily family);

// Adds a widget of `kind` under a new name (the kind without "Widget", in lower case, numbered
// when taken), which it returns. Without a position the host finds it a free place; the
// position is in points, written with a full stop whatever the locale.
std::string addPlacement(PlacementDocument& document, const std::string& kind, WidgetFamily family,
                         const std::optional<std::string>& monitor,
                         const std::optional<std::pair<double, double>>& position);

// Sets a widget's x and y (and its monitor, when given), written as addPlacement writes them.
void movePlacement(PlacementDocument& document, const std::string& name, std::pair<double, double> position,
                   const std::optional<std::string>& monitor);

// Removes a widget; the last one removed leaves a file without a group, which shows none.
void removePlacement(PlacementDocument& document, const std::string& name);

// One change to the placements: it changes the document it is given, or returns why not (and
// nothing is written). It may throw, which leaves the file as it was too.
using PlacementEdit = std::function<std::optional<std::string>(PlacementDocument&)>;

// Every change to desktop.ini goes through here, so that edits made at once (two commands, a
// drag while a script adds widgets) follow each other instead of undoing each other: under an
// exclusive lock on a file beside it (".desktop.ini.lock", held only for the edit), the file is
// read, `edit` changes it, and the new text is written beside it, flushed and renamed over it,
// so that a reader sees the old text or the new one. While there is no file the edit starts from
// the two default widgets, which the host shows then, so that adding one does not take them away.
// A symbolic link is written through to the file it names. Returns why nothing was written: the
// file cannot be read (see PlacementText.h), has a malformed line ("FILE: line N: ..."), is
// read-only, the edit refused, or the lock stays taken for seconds.
std::optional<std::string> editPlacements(const std::filesystem::path& path, const PlacementEdit& edit);

}  // namespace olvero
