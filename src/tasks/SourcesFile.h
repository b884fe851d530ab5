#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <variant>

#include "tasks/SourceConfig.h"

namespace olvero {

// sources.ini, in the key-file grammar of desktop.ini: one [group] per source, named as the
// source, with `type=eds|ics|todotxt`; `path=` for ics and todotxt (a leading "~/" is the home
// folder, a relative path is read from the file's folder); `lists=` for eds, names or UIDs
// separated by ";" as key files separate lists; `undated=yes|no` (also true/false, 1/0). The
// group [open] is no source: its `reminders=` is the command a tap on the widget runs. The
// error, a sentence without the file's name, names the line or the group and key at fault.
std::variant<SourcesConfig, std::string> parseSourcesFile(std::string_view text, const std::filesystem::path& folder,
                                                          const std::optional<std::filesystem::path>& home);

// $XDG_CONFIG_HOME/olvero-widgets/sources.ini (~/.config when unset), beside desktop.ini.
std::optional<std::filesystem::path> sourcesFilePath();

}  // namespace olvero

namespace olvero {

// sources.ini read from `file`: its sources, or the error naming the file. Without the file,
// one eds source named "Tasks" for every enabled task list when `edsAvailable` (the session
// bus offers the registry), else no source, with a note that says how to add one.
struct LoadedSources {
  std::optional<SourcesConfig> config{};
  std::string error{};
  std::string note{};
};
LoadedSources loadSourcesFile(const std::optional<std::filesystem::path>& file, bool edsAvailable);

}  // namespace olvero
