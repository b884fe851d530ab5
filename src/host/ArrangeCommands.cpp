#include "host/ArrangeCommands.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "desktop/DesktopPaths.h"
#include "desktop/PlacementDocument.h"
#include "host/CommandError.h"

namespace olvero {
namespace {

// "small" for WidgetFamily::systemSmall: what the file says.
std::string shortFamilyName(WidgetFamily family) {
  std::string name(toString(family).substr(6));
  name.front() = static_cast<char>(name.front() - 'A' + 'a');
  return name;
}

std::filesystem::path placementPath() {
  const auto path = placementFilePath();
  if (!path) throw CommandError("no place for desktop.ini: set XDG_CONFIG_HOME or HOME");
  return *path;
}

struct LoadedFile {
  PlacementDocument document;
  bool existed = false;
};

// The file as it stands, or an empty one when there is none yet.
LoadedFile load(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::error_code error;
    if (std::filesystem::exists(path, error)) throw CommandError("cannot read " + path.string());
    return {std::get<PlacementDocument>(PlacementDocument::parse("")), false};
  }
  std::ostringstream text;
  text << in.rdbuf();
  auto parsed = PlacementDocument::parse(text.str());
  if (const auto* problem = std::get_if<PlacementSyntaxError>(&parsed)) {
    throw CommandError(path.string() + ":" + std::to_string(problem->line) + ": " + problem->message +
                       " (the file is left as it is)");
  }
  return {std::get<PlacementDocument>(std::move(parsed)), true};
}

// What the host shows while the file places nothing: the two default widgets. An edit starts
// from them, so that adding a widget does not take them away.
void writeDefaultsInto(PlacementDocument& document) {
  if (!document.groups().empty()) return;
  document.set("reminders", "kind", "RemindersWidget");
  document.set("reminders", "family", "medium");
  document.set("suggestions", "kind", "SuggestionsWidget");
  document.set("suggestions", "family", "medium");
}

// Replaces the file whole: the host, watching it, sees the old text or the new one.
void store(const std::filesystem::path& path, const PlacementDocument& document) {
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  if (error) throw CommandError("cannot make " + path.parent_path().string() + ": " + error.message());
  std::string temporary = (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
  const int file = mkstemp(temporary.data());
  if (file < 0) throw CommandError("cannot write beside " + path.string() + ": " + std::strerror(errno));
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
    throw CommandError("cannot write " + path.string() + ": " + reason + " (the file is left as it was)");
  }
}

const WidgetConfiguration& widgetOfKind(const std::vector<WidgetConfiguration>& widgets, const std::string& kind) {
  for (const WidgetConfiguration& widget : widgets) {
    if (widget.kind == kind) return widget;
  }
  throw CommandError("no widget '" + kind + "'");
}

WidgetFamily familyFor(const WidgetConfiguration& widget, const std::string& name) {
  const auto family = widgetFamilyNamed(name);
  if (!family) throw CommandError("--family: '" + name + "' is not small, medium or large");
  if (std::find(widget.supportedFamilies.begin(), widget.supportedFamilies.end(), *family) ==
      widget.supportedFamilies.end()) {
    std::string offered;
    for (const WidgetFamily supported : widget.supportedFamilies) {
      offered += (offered.empty() ? "" : ", ") + shortFamilyName(supported);
    }
    throw CommandError("--family: the " + widget.kind + " comes in " + offered + ", not " + name);
  }
  return *family;
}

// "X,Y" in points, as --at takes it.
std::pair<std::string, std::string> position(const std::string& text) {
  const auto comma = text.find(',');
  const auto number = [&](const std::string& part) {
    char* end = nullptr;
    const double value = std::strtod(part.c_str(), &end);
    if (part.empty() || end != part.c_str() + part.size() || !std::isfinite(value) || value < 0) {
      throw CommandError("--at: '" + text + "' is not X,Y (two numbers of points from the monitor's top-left corner)");
    }
    return part;
  };
  if (comma == std::string::npos) number("");
  return {number(text.substr(0, comma)), number(text.substr(comma + 1))};
}

// The placement's name: the kind without "Widget", in lower case, numbered when taken.
std::string freeName(const PlacementDocument& document, const std::string& kind) {
  std::string base = kind.ends_with("Widget") ? kind.substr(0, kind.size() - 6) : kind;
  for (char& c : base) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (!document.hasGroup(base)) return base;
  for (int number = 2;; ++number) {
    const std::string name = base + "-" + std::to_string(number);
    if (!document.hasGroup(name)) return name;
  }
}

void requireGroup(const PlacementDocument& document, const std::string& name) {
  if (document.hasGroup(name)) return;
  std::string names;
  for (const std::string& group : document.groups()) names += (names.empty() ? "" : ", ") + group;
  throw CommandError("no widget named '" + name + "' on the desktop" +
                     (names.empty() ? std::string() : " (there are: " + names + ")"));
}

}  // namespace

void addArrangeCommands(CLI::App& desktop, const std::vector<WidgetConfiguration>& widgets) {
  struct Arguments {
    std::string kind;
    std::string family;
    std::string monitor;
    std::string at;
    std::string name;
    bool json = false;
  };
  auto arguments = std::make_shared<Arguments>();
  std::vector<std::string> kinds;
  for (const WidgetConfiguration& widget : widgets) kinds.push_back(widget.kind);
  const CLI::IsMember families({"small", "medium", "large"});

  CLI::App* add = desktop.add_subcommand("add", "Put a widget on the desktop; prints the name it is placed under");
  add->add_option("--kind", arguments->kind, "The widget's kind")->required()->check(CLI::IsMember(kinds));
  add->add_option("--family", arguments->family, "Its size (default: medium)")->check(families);
  add->add_option("--monitor", arguments->monitor, "The monitor, by identity or connector (default: the primary)");
  add->add_option("--at", arguments->at, "X,Y in points from the monitor's top-left corner (default: a free place)");
  add->callback([arguments, &widgets] {
    const WidgetConfiguration& widget = widgetOfKind(widgets, arguments->kind);
    const WidgetFamily family =
        arguments->family.empty() ? WidgetFamily::systemMedium : familyFor(widget, arguments->family);
    const auto at = arguments->at.empty() ? std::nullopt : std::optional(position(arguments->at));
    const auto path = placementPath();
    LoadedFile file = load(path);
    writeDefaultsInto(file.document);
    const std::string name = freeName(file.document, widget.kind);
    file.document.set(name, "kind", widget.kind);
    file.document.set(name, "family", shortFamilyName(family));
    if (!arguments->monitor.empty()) file.document.set(name, "monitor", arguments->monitor);
    if (at) {
      file.document.set(name, "x", at->first);
      file.document.set(name, "y", at->second);
    }
    store(path, file.document);
    std::cout << name << '\n';
  });

  CLI::App* remove = desktop.add_subcommand("remove", "Take a widget off the desktop");
  remove->add_option("NAME", arguments->name, "Its name, as `desktop list` shows it")->required();
  remove->callback([arguments] {
    const auto path = placementPath();
    LoadedFile file = load(path);
    writeDefaultsInto(file.document);
    requireGroup(file.document, arguments->name);
    file.document.removeGroup(arguments->name);
    // An empty file would bring the defaults back: the last widget removed leaves a comment.
    if (file.document.groups().empty()) {
      file.document = std::get<PlacementDocument>(
          PlacementDocument::parse("# No widgets: `olvero-widgets desktop add` places one.\n[none]\nkind=\n"));
    }
    store(path, file.document);
  });

  CLI::App* move = desktop.add_subcommand("move", "Move a widget");
  move->add_option("NAME", arguments->name, "Its name, as `desktop list` shows it")->required();
  move->add_option("--at", arguments->at, "X,Y in points from the monitor's top-left corner")->required();
  move->add_option("--monitor", arguments->monitor, "Onto this monitor, by identity or connector");
  move->callback([arguments] {
    const auto at = position(arguments->at);
    const auto path = placementPath();
    LoadedFile file = load(path);
    writeDefaultsInto(file.document);
    requireGroup(file.document, arguments->name);
    file.document.set(arguments->name, "x", at.first);
    file.document.set(arguments->name, "y", at.second);
    if (!arguments->monitor.empty()) file.document.set(arguments->name, "monitor", arguments->monitor);
    store(path, file.document);
  });

  CLI::App* resize = desktop.add_subcommand("resize", "Change a widget's size");
  resize->add_option("NAME", arguments->name, "Its name, as `desktop list` shows it")->required();
  resize->add_option("--family", arguments->family, "small, medium or large")->required()->check(families);
  resize->callback([arguments, &widgets] {
    const auto path = placementPath();
    LoadedFile file = load(path);
    writeDefaultsInto(file.document);
    requireGroup(file.document, arguments->name);
    const WidgetConfiguration& widget =
        widgetOfKind(widgets, file.document.value(arguments->name, "kind").value_or(""));
    file.document.set(arguments->name, "family", shortFamilyName(familyFor(widget, arguments->family)));
    store(path, file.document);
  });

  CLI::App* list = desktop.add_subcommand("list", "List the widgets placed on the desktop, as desktop.ini has them");
  list->add_flag("--json", arguments->json, "As JSON");
  list->callback([arguments] {
    LoadedFile file = load(placementPath());
    writeDefaultsInto(file.document);
    nlohmann::ordered_json all = nlohmann::ordered_json::array();
    for (const std::string& name : file.document.groups()) {
      const auto kind = file.document.value(name, "kind");
      if (!kind || kind->empty()) continue;
      const auto value = [&](const char* key) -> nlohmann::ordered_json {
        const auto found = file.document.value(name, key);
        return found ? nlohmann::ordered_json(*found) : nlohmann::ordered_json(nullptr);
      };
      nlohmann::ordered_json widget = {
          {"name", name},    {"kind", *kind},  {"family", value("family")}, {"monitor", value("monitor")},
          {"x", value("x")}, {"y", value("y")}};
      if (widget["family"].is_null()) widget["family"] = "medium";
      for (const char* key : {"x", "y"}) {
        if (widget[key].is_string()) widget[key] = std::strtod(widget[key].get<std::string>().c_str(), nullptr);
      }
      all.push_back(std::move(widget));
    }
    if (arguments->json) {
      std::cout << all.dump(2) << '\n';
      return;
    }
    for (const auto& widget : all) {
      std::cout << widget["name"].get<std::string>() << "  " << widget["kind"].get<std::string>() << "  "
                << widget["family"].get<std::string>() << "  on "
                << (widget["monitor"].is_null() ? "the primary monitor" : widget["monitor"].get<std::string>())
                << "  at " << (widget["x"].is_null() ? "a free place" : widget["x"].dump() + "," + widget["y"].dump())
                << '\n';
    }
  });
}

}  // namespace olvero
