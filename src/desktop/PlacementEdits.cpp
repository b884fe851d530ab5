#include "desktop/PlacementEdits.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace olvero {

std::string shortFamilyName(WidgetFamily family) {
  std::string name(toString(family).substr(6));
  name.front() = static_cast<char>(std::tolower(static_cast<unsigned char>(name.front())));
  return name;
}

void writeDefaultsInto(PlacementDocument& document) {
  if (!document.groups().empty()) return;
  document.set("reminders", "kind", "RemindersWidget");
  document.set("reminders", "family", "medium");
  document.set("suggestions", "kind", "SuggestionsWidget");
  document.set("suggestions", "family", "medium");
}

std::string addPlacement(PlacementDocument& document, const std::string& kind, WidgetFamily family,
                         const std::optional<std::string>& monitor,
                         const std::optional<std::pair<std::string, std::string>>& position) {
  writeDefaultsInto(document);
  std::string base = kind.ends_with("Widget") ? kind.substr(0, kind.size() - 6) : kind;
  for (char& c : base) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string name = base;
  for (int number = 2; document.hasGroup(name); ++number) {
    name = base;
    name += '-';
    name += std::to_string(number);
  }
  document.set(name, "kind", kind);
  document.set(name, "family", shortFamilyName(family));
  if (monitor) document.set(name, "monitor", *monitor);
  if (position) {
    document.set(name, "x", position->first);
    document.set(name, "y", position->second);
  }
  return name;
}

void removePlacement(PlacementDocument& document, const std::string& name) {
  document.removeGroup(name);
  if (document.groups().empty()) {
    document = std::get<PlacementDocument>(
        PlacementDocument::parse("# No widgets: `olvero-widgets desktop add` places one.\n[none]\nkind=\n"));
  }
}

LoadedPlacements loadPlacements(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::error_code error;
    if (std::filesystem::exists(path, error)) return {std::nullopt, "cannot read " + path.string()};
    return {std::get<PlacementDocument>(PlacementDocument::parse("")), {}};
  }
  std::ostringstream text;
  text << in.rdbuf();
  auto parsed = PlacementDocument::parse(text.str());
  if (const auto* problem = std::get_if<PlacementSyntaxError>(&parsed)) {
    std::string where = path.string();
    where += ':';
    where += std::to_string(problem->line);
    where += ": ";
    where += problem->message;
    where += " (the file is left as it is)";
    return {std::nullopt, where};
  }
  return {std::get<PlacementDocument>(std::move(parsed)), {}};
}

std::optional<std::string> storePlacements(const std::filesystem::path& path, const PlacementDocument& document) {
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  if (error) return "cannot make " + path.parent_path().string() + ": " + error.message();
  std::string hidden = ".";
  hidden += path.filename().string();
  hidden += ".XXXXXX";
  std::string temporary = (path.parent_path() / hidden).string();
  const int file = mkstemp(temporary.data());
  if (file < 0) return "cannot write beside " + path.string() + ": " + std::strerror(errno);
  const std::string text = document.text();
  bool written = fchmod(file, 0644) == 0;
  for (std::size_t done = 0; written && done < text.size();) {
    const ssize_t count = write(file, text.data() + done, text.size() - done);
    if (count < 0 && errno == EINTR) continue;
    written = count > 0;
    if (written) done += static_cast<std::size_t>(count);
  }
  written = written && fsync(file) == 0;
  const int savedErrno = errno;
  written = close(file) == 0 && written;
  if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
    const std::string reason = std::strerror(written ? errno : savedErrno);
    unlink(temporary.c_str());
    return "cannot write " + path.string() + ": " + reason + " (the file is left as it was)";
  }
  return std::nullopt;
}

}  // namespace olvero
