/*
 * Turns the text of sources.ini into a SourcesConfig. parseSourcesFile reads the groups in order
 * through PlacementDocument: the [open] group gives the command that opens reminders, and every
 * other group becomes one source. The first bad value stops parsing with a message naming its
 * group and key. loadSourcesFile locates and reads the file within BoundedFile's limits and passes
 * HOME for '~/' paths. When the file does not exist, it falls back to a default eds source or to a
 * hint. sourcesFilePath puts sources.ini in the placement file's folder.
 */
#include "tasks/SourcesFile.h"

#include <cstdlib>

#include "desktop/DesktopPaths.h"
#include "desktop/PlacementDocument.h"
#include "tasks/BoundedFile.h"

namespace olvero {
namespace {

constexpr std::string_view kOpenGroup = "open";

// Only these exact lowercase words are accepted; "Yes" is an error.
std::optional<bool> yesOrNo(std::string_view text) {
  if (text == "yes" || text == "true" || text == "1") return true;
  if (text == "no" || text == "false" || text == "0") return false;
  return std::nullopt;
}

std::optional<SourceType> sourceType(std::string_view text) {
  if (text == "eds") return SourceType::eds;
  if (text == "ics") return SourceType::ics;
  if (text == "todotxt") return SourceType::todotxt;
  return std::nullopt;
}

// Splits on ';', trims spaces and drops empty items: " Work ; ;Home" gives Work and Home.
std::vector<std::string> listValue(std::string_view text) {
  std::vector<std::string> items;
  while (!text.empty()) {
    const auto end = text.find(';');
    std::string_view item = text.substr(0, end);
    while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
    while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
    if (!item.empty()) items.emplace_back(item);
    // Steps past the separator, or to the end when none is left.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return items;
}

}  // namespace

std::variant<SourcesConfig, std::string> parseSourcesFile(std::string_view text, const std::filesystem::path& folder,
                                                          const std::optional<std::filesystem::path>& home) {
  auto parsed = PlacementDocument::parse(text);
  if (const auto* error = std::get_if<PlacementSyntaxError>(&parsed)) {
    return "line " + std::to_string(error->line) + ": " + error->message;
  }
  const PlacementDocument& document = std::get<PlacementDocument>(parsed);
  SourcesConfig config;
  for (const std::string& group : document.groups()) {
    const auto where = [&](std::string_view key) { return "[" + group + "] " + std::string(key) + ": "; };
    if (group == kOpenGroup) {
      config.openReminders = document.value(group, "reminders");
      continue;
    }
    // Task ids join the source name and the UID with ':', so a name holding one would make ids
    // ambiguous.
    if (group.find(':') != std::string::npos) {
      return "[" + group + "]: a source's name cannot hold ':', which ends it in the ids of its tasks";
    }
    SourceConfig source{.name = group};
    const auto type = document.value(group, "type");
    if (!type) return where("type") + "missing (eds, ics or todotxt)";
    const auto known = sourceType(*type);
    if (!known) return where("type") + "'" + *type + "' is not eds, ics or todotxt";
    source.type = *known;
    if (const auto undated = document.value(group, "undated")) {
      const auto flag = yesOrNo(*undated);
      if (!flag) return where("undated") + "'" + *undated + "' is not yes or no";
      source.includeUndated = *flag;
    }
    // An eds source reads no path, and an empty `lists` means every enabled task list.
    if (source.type == SourceType::eds) {
      if (const auto lists = document.value(group, "lists")) source.lists = listValue(*lists);
    } else {
      const auto path = document.value(group, "path");
      if (!path || path->empty()) return where("path") + "missing: the " + *type + " source reads a file or folder";
      std::filesystem::path file = *path;
      // Only the "~/" prefix is expanded. "~" alone or "~name/..." is taken as a relative path.
      if (path->starts_with("~/")) {
        if (!home) return where("path") + "'~/' names no folder: HOME is not set";
        file = *home / path->substr(2);
      } else if (file.is_relative()) {
        // Relative paths resolve against the folder that holds sources.ini, not the working
        // directory.
        file = folder / file;
      }
      // Removes "." and "a/.." parts textually; nothing on disk is checked here.
      source.path = file.lexically_normal();
    }
    config.sources.push_back(std::move(source));
  }
  return config;
}

std::optional<std::filesystem::path> sourcesFilePath() {
  const auto placements = placementFilePath();
  // No placement file path means no sources.ini path either.
  if (!placements) return std::nullopt;
  return placements->parent_path() / "sources.ini";
}

}  // namespace olvero

namespace olvero {

LoadedSources loadSourcesFile(const std::optional<std::filesystem::path>& file, bool edsAvailable) {
  const std::string where = file ? file->string() : std::string("sources.ini");
  std::error_code error;
  // A failure to check whether the file exists counts as a missing file, not as an error.
  if (!file || !std::filesystem::exists(*file, error)) {
    // A missing file is not an error. With EDS it gives one eds source named Tasks that reads
    // every enabled task list; without EDS it gives an empty config and a hint.
    if (edsAvailable) return {SourcesConfig{.sources = {{.name = "Tasks", .type = SourceType::eds}}}, {}, {}};
    return {SourcesConfig{},
            {},
            "no task source: add one to " + where +
                ", such as a group [Tasks] with type=ics and path=~/.calendars/tasks (type=todotxt with the path of "
                "a todo.txt file, or type=eds for Evolution's task lists)"};
  }
  const BoundedFile bytes = readBoundedFile(*file);
  // A read failure gives no config, and its message is prefixed with the file's path.
  if (!bytes.bytes) return {std::nullopt, where + ": " + bytes.error, {}};
  const char* home = std::getenv("HOME");
  auto parsed = parseSourcesFile(*bytes.bytes, file->parent_path(),
                                 home && *home == '/' ? std::optional<std::filesystem::path>(home) : std::nullopt);
  if (auto* message = std::get_if<std::string>(&parsed)) return {std::nullopt, where + ": " + *message, {}};
  return {std::move(std::get<SourcesConfig>(parsed)), {}, {}};
}

}  // namespace olvero
