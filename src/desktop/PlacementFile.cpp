/*
 * Turns a placement file's text into widget requests: it parses the text with PlacementDocument,
 * reads every group's values in one pass and makes each group either a PlacementRequest or one
 * problem line naming it. A syntax error yields only that error as a problem. The empty-mark group
 * is skipped without a problem, and reading stops with one summary line once kMostPlacements
 * requests are accepted. readPlacementFileAt adds the file read and tells a missing file (nothing)
 * from one that fails to read.
 */
#include "desktop/PlacementFile.h"

#include <algorithm>
#include <variant>

#include "desktop/PlacementDocument.h"
#include "desktop/PlacementNumber.h"
#include "desktop/PlacementText.h"
#include "host/TerminalText.h"

namespace olvero {
namespace {

std::optional<std::string> valueOf(const PlacementGroup& group, std::string_view key) {
  const auto found = group.values.find(key);
  if (found == group.values.end()) return std::nullopt;
  return found->second;
}

// What removing the last widget wrote before an empty file meant "no widgets": read as none.
bool isFormerEmptyMark(const PlacementGroup& group) {
  // Only a group named "none" whose sole key is an empty kind; any further key makes it an
  // ordinary group.
  return group.name == "none" && group.values.size() == 1 && valueOf(group, "kind") == "";
}

// A value as a problem quotes it: the file's escapes may have made a line break or a control
// character of it, and each problem is printed as one line.
std::string quotedValue(std::string_view value) {
  std::string quoted = "'";
  quoted += escapedForTerminal(value);
  quoted += '\'';
  return quoted;
}

// The request of one group, or why there is none.
std::variant<PlacementRequest, std::string> readGroup(const PlacementGroup& group, std::span<const std::string> kinds) {
  // Prefixes each problem, as in "[reminders] kind: missing ...".
  const std::string where = "[" + group.name + "] ";
  PlacementRequest request;
  request.name = group.name;
  const auto kind = valueOf(group, "kind");
  if (!kind) return where + "kind: missing (RemindersWidget or SuggestionsWidget)";
  if (std::find(kinds.begin(), kinds.end(), *kind) == kinds.end())
    return where + "kind: no widget " + quotedValue(*kind);
  request.kind = *kind;
  // Without a family key the request keeps its default family.
  if (const auto family = valueOf(group, "family")) {
    const auto named = widgetFamilyNamed(*family);
    if (!named) return where + "family: " + quotedValue(*family) + " is not small, medium or large";
    request.family = *named;
  }
  // An empty monitor counts as none.
  if (auto monitor = valueOf(group, "monitor"); monitor && !monitor->empty()) request.monitor = std::move(monitor);
  const auto x = valueOf(group, "x");
  const auto y = valueOf(group, "y");
  // When only one of the two is given, the problem names the other, so x alone gives "y: missing".
  if (x.has_value() != y.has_value()) return where + (x ? "y" : "x") + ": missing (give x and y, or neither)";
  if (x) {
    const auto px = pointsFromText(*x);
    if (!px) return where + "x: " + quotedValue(*x) + " is not a number of points";
    const auto py = pointsFromText(*y);
    if (!py) return where + "y: " + quotedValue(*y) + " is not a number of points";
    request.position = Point{*px, *py};
  }
  return request;
}

}  // namespace

PlacementFile readPlacementFile(std::string_view text, std::span<const std::string> kinds) {
  PlacementFile result;
  auto parsed = PlacementDocument::parse(text);
  if (const auto* error = std::get_if<PlacementSyntaxError>(&parsed)) {
    result.problems.push_back("line " + std::to_string(error->line) + ": " + error->message);
    return result;
  }
  const std::vector<PlacementGroup> groups = std::get<PlacementDocument>(parsed).groupsWithValues();
  for (std::size_t i = 0; i < groups.size(); ++i) {
    if (isFormerEmptyMark(groups[i])) continue;
    // Only accepted requests are counted, so groups that failed do not use up the limit; with 10
    // groups and the limit reached at i = 7, the line reads "[name] and the 2 groups after it".
    if (result.placements.size() == kMostPlacements) {
      result.problems.push_back("[" + groups[i].name + "] and the " + std::to_string(groups.size() - i - 1) +
                                " groups after it: the desktop shows at most " + std::to_string(kMostPlacements) +
                                " widgets");
      break;
    }
    auto group = readGroup(groups[i], kinds);
    if (auto* request = std::get_if<PlacementRequest>(&group)) {
      result.placements.push_back(std::move(*request));
    } else {
      result.problems.push_back(std::get<std::string>(std::move(group)));
    }
  }
  return result;
}

std::optional<PlacementFile> readPlacementFileAt(const std::filesystem::path& path,
                                                 std::span<const std::string> kinds) {
  const PlacementText read = readPlacementText(path);
  // A read failure gives an empty file with one problem rather than nothing, so the host shows no
  // widget instead of the defaults.
  if (read.problem) return PlacementFile{.placements = {}, .problems = {*read.problem}};
  if (!read.text) return std::nullopt;
  return readPlacementFile(*read.text, kinds);
}

std::vector<PlacementRequest> placementsToShow(const std::optional<PlacementFile>& file) {
  // Only a missing file shows the defaults; a file present with no usable group shows none.
  if (!file) return defaultPlacements();
  return file->placements;
}

}  // namespace olvero
