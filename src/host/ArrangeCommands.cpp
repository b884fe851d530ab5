#include "host/ArrangeCommands.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "desktop/DesktopPaths.h"
#include "desktop/PlacementEdits.h"
#include "host/CommandError.h"

namespace olvero {
namespace {

std::filesystem::path placementPath() {
  const auto path = placementFilePath();
  if (!path) throw CommandError("no place for desktop.ini: set XDG_CONFIG_HOME or HOME");
  return *path;
}

PlacementDocument load(const std::filesystem::path& path) {
  LoadedPlacements loaded = loadPlacements(path);
  if (!loaded.document) throw CommandError(loaded.problem);
  return std::move(*loaded.document);
}

void store(const std::filesystem::path& path, const PlacementDocument& document) {
  if (const auto problem = storePlacements(path, document)) throw CommandError(*problem);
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
  kinds.reserve(widgets.size());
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
    PlacementDocument document = load(path);
    const std::string name =
        addPlacement(document, widget.kind, family,
                     arguments->monitor.empty() ? std::nullopt : std::optional(arguments->monitor), at);
    store(path, document);
    std::cout << name << '\n';
  });

  CLI::App* remove = desktop.add_subcommand("remove", "Take a widget off the desktop");
  remove->add_option("NAME", arguments->name, "Its name, as `desktop list` shows it")->required();
  remove->callback([arguments] {
    const auto path = placementPath();
    PlacementDocument document = load(path);
    writeDefaultsInto(document);
    requireGroup(document, arguments->name);
    removePlacement(document, arguments->name);
    store(path, document);
  });

  CLI::App* move = desktop.add_subcommand("move", "Move a widget");
  move->add_option("NAME", arguments->name, "Its name, as `desktop list` shows it")->required();
  move->add_option("--at", arguments->at, "X,Y in points from the monitor's top-left corner")->required();
  move->add_option("--monitor", arguments->monitor, "Onto this monitor, by identity or connector");
  move->callback([arguments] {
    const auto at = position(arguments->at);
    const auto path = placementPath();
    PlacementDocument document = load(path);
    writeDefaultsInto(document);
    requireGroup(document, arguments->name);
    document.set(arguments->name, "x", at.first);
    document.set(arguments->name, "y", at.second);
    if (!arguments->monitor.empty()) document.set(arguments->name, "monitor", arguments->monitor);
    store(path, document);
  });

  CLI::App* resize = desktop.add_subcommand("resize", "Change a widget's size");
  resize->add_option("NAME", arguments->name, "Its name, as `desktop list` shows it")->required();
  resize->add_option("--family", arguments->family, "small, medium or large")->required()->check(families);
  resize->callback([arguments, &widgets] {
    const auto path = placementPath();
    PlacementDocument document = load(path);
    writeDefaultsInto(document);
    requireGroup(document, arguments->name);
    const WidgetConfiguration& widget = widgetOfKind(widgets, document.value(arguments->name, "kind").value_or(""));
    document.set(arguments->name, "family", shortFamilyName(familyFor(widget, arguments->family)));
    store(path, document);
  });

  CLI::App* list = desktop.add_subcommand("list", "List the widgets placed on the desktop, as desktop.ini has them");
  list->add_flag("--json", arguments->json, "As JSON");
  list->callback([arguments] {
    PlacementDocument document = load(placementPath());
    writeDefaultsInto(document);
    nlohmann::ordered_json all = nlohmann::ordered_json::array();
    for (const std::string& name : document.groups()) {
      const auto kind = document.value(name, "kind");
      if (!kind || kind->empty()) continue;
      const auto value = [&](const char* key) -> nlohmann::ordered_json {
        const auto found = document.value(name, key);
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
