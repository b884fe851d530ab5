#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace olvero {

// Opens what a tap on a widget asks for: for the reminders link, the command of sources.ini's
// [open] reminders= (split into words as a shell would, but run without one), else the
// desktop's default application for text/calendar. Returns an empty text once it is started,
// else the sentence that says why nothing was.
std::string openWidgetLink(const std::string& url, const std::optional<std::filesystem::path>& sourcesFile);

}  // namespace olvero
