#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace olvero {

enum class SourceType { eds, ics, todotxt };

constexpr std::string_view toString(SourceType type) {
  switch (type) {
    case SourceType::eds: return "eds";
    case SourceType::todotxt: return "todotxt";
    case SourceType::ics: break;
  }
  return "ics";
}

// One group of sources.ini: a task list the reminders document is made from. The group's name
// is the source's, and begins the ids of its tasks.
struct SourceConfig {
  std::string name{};
  SourceType type = SourceType::ics;
  std::filesystem::path path{};      // ics and todotxt: the file or folder
  std::vector<std::string> lists{};  // eds: display names or UIDs; empty: every enabled task list
  bool includeUndated = false;

  bool operator==(const SourceConfig&) const = default;
};

// What sources.ini says: the sources in the order of their groups, and the command that opens
// the user's task application (the [open] group's `reminders`), if it names one.
struct SourcesConfig {
  std::vector<SourceConfig> sources{};
  std::optional<std::string> openReminders{};

  bool operator==(const SourcesConfig&) const = default;
};

}  // namespace olvero
