/*
 * Registers the desktop subcommands that edit or list desktop.ini from the command line. Every
 * subcommand writes its options into one shared Arguments object, which CLI11 fills before the
 * chosen callback runs. Each callback checks its text options with the helpers here, which throw
 * CommandError with a message for the user. Edits then pass through edit, a wrapper around
 * editPlacements. The add and resize callbacks keep a reference to `widgets`, which must outlive
 * the parse.
 */
#include "host/ArrangeCommands.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "desktop/DesktopPaths.h"
#include "desktop/PlacementEdits.h"
#include "desktop/PlacementFile.h"
#include "desktop/PlacementNumber.h"
#include "host/CommandError.h"
#include "host/TerminalText.h"
#include "platform/text/Utf8Sequence.h"

namespace olvero {
namespace {

std::filesystem::path placementPath() {
  const auto path = placementFilePath();
  // With no path, the user is told which variables give it.
  if (!path) throw CommandError("no place for desktop.ini: set XDG_CONFIG_HOME or HOME");
  return *path;
}

// Changes desktop.ini with `edit`, which throws CommandError for a mistake of the user's.
void edit(const std::function<void(PlacementDocument&)>& change) {
  // The wrapped change always reports no problem of its own, so the only problem string comes from
  // editPlacements itself, and it becomes a CommandError.
  const auto problem = editPlacements(placementPath(), [&](PlacementDocument& document) {
    change(document);
    return std::optional<std::string>();
  });
  if (problem) throw CommandError(*problem);
}

// Returns a reference into `widgets`. An unknown kind throws, which resize can meet when the file
// names a kind that is not built in.
const WidgetConfiguration& widgetOfKind(const std::vector<WidgetConfiguration>& widgets, const std::string& kind) {
  for (const WidgetConfiguration& widget : widgets) {
    if (widget.kind == kind) return widget;
  }
  throw CommandError("no widget '" + kind + "'");
}

// The name is checked first, then the widget's own families; a refusal lists the short names of
// the supported families joined by ", ".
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

// "X,Y" in points, as --at takes it: with a full stop whatever the locale, as the comma is taken.
std::pair<double, double> position(const std::string& text) {
  // For "12.5,40" the comma is at 4, which gives "12.5" and "40". Without a comma, an empty part
  // is checked so that the error names the whole text; this relies on pointsFromText refusing
  // empty text.
  const auto comma = text.find(',');
  const auto number = [&](std::string_view part) {
    const auto value = pointsFromText(part);
    // Negative numbers are refused, since positions count from the monitor's top-left corner.
    if (!value || *value < 0) {
      throw CommandError("--at: '" + text + "' is not X,Y (two numbers of points from the monitor's top-left corner)");
    }
    return *value;
  };
  if (comma == std::string::npos) number("");
  return {number(std::string_view(text).substr(0, comma)), number(std::string_view(text).substr(comma + 1))};
}

// --monitor as desktop.ini keeps it: a name, which a stray byte or a control character is not.
std::optional<std::string> monitorName(const std::string& name) {
  // An empty --monitor means none was given, and the placement names no monitor.
  if (name.empty()) return std::nullopt;
  const bool control = std::any_of(name.begin(), name.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes below 0x20 and DEL are control characters; bytes from 0x80 up are left to the UTF-8
    // check.
    return byte < 0x20 || byte == 0x7F;
  });
  if (!isWellFormedUtf8(name) || control) {
    throw CommandError("--monitor: '" + name + "' is not a monitor's name (UTF-8 text without control characters)");
  }
  return name;
}

void requireGroup(const PlacementDocument& document, const std::string& name) {
  if (document.hasGroup(name)) return;
  std::string names;
  // The message lists the groups that do exist, so a mistyped name shows what can be used instead.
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
  // Held by shared_ptr so that each callback owns the fields the options are bound to.
  auto arguments = std::make_shared<Arguments>();
  std::vector<std::string> kinds;
  kinds.reserve(widgets.size());
  for (const WidgetConfiguration& widget : widgets) kinds.push_back(widget.kind);
  // The parser refuses other family names; familyFor later checks the chosen widget's own
  // families.
  const CLI::IsMember families({"small", "medium", "large"});

  CLI::App* add = desktop.add_subcommand("add", "Put a widget on the desktop; prints the name it is placed under");
  add->add_option("--kind", arguments->kind, "The widget's kind")->required()->check(CLI::IsMember(kinds));
  add->add_option("--family", arguments->family, "Its size (default: medium)")->check(families);
  add->add_option("--monitor", arguments->monitor, "The monitor, by identity or connector (default: the primary)");
  add->add_option("--at", arguments->at, "X,Y in points from the monitor's top-left corner (default: a free place)");
  add->callback([arguments, &widgets] {
    // Every option is checked before the file is opened, so a bad value leaves desktop.ini
    // untouched.
    const WidgetConfiguration& widget = widgetOfKind(widgets, arguments->kind);
    const WidgetFamily family =
        arguments->family.empty() ? WidgetFamily::systemMedium : familyFor(widget, arguments->family);
    const auto at = arguments->at.empty() ? std::nullopt : std::optional(position(arguments->at));
    const auto monitor = monitorName(arguments->monitor);
    std::string name;
    // addPlacement chooses the name inside the edit; it is printed only once edit has returned
    // without throwing.
    edit([&](PlacementDocument& document) { name = addPlacement(document, widget.kind, family, monitor, at); });
    std::cout << name << '\n';
  });

  CLI::App* remove = desktop.add_subcommand("remove", "Take a widget off the desktop");
  remove->add_option("NAME", arguments->name, "Its name, as `desktop list` shows it")->required();
  remove->callback([arguments] {
    edit([&](PlacementDocument& document) {
      // The group is checked inside the edit, against the file as it stands during the edit.
      requireGroup(document, arguments->name);
      removePlacement(document, arguments->name);
    });
  });

  CLI::App* move = desktop.add_subcommand("move", "Move a widget");
  move->add_option("NAME", arguments->name, "Its name, as `desktop list` shows it")->required();
  move->add_option("--at", arguments->at, "X,Y in points from the monitor's top-left corner")->required();
  move->add_option("--monitor", arguments->monitor, "Onto this monitor, by identity or connector");
  move->callback([arguments] {
    const auto at = position(arguments->at);
    const auto monitor = monitorName(arguments->monitor);
    edit([&](PlacementDocument& document) {
      requireGroup(document, arguments->name);
      movePlacement(document, arguments->name, at, monitor);
    });
  });

  CLI::App* resize = desktop.add_subcommand("resize", "Change a widget's size");
  resize->add_option("NAME", arguments->name, "Its name, as `desktop list` shows it")->required();
  resize->add_option("--family", arguments->family, "small, medium or large")->required()->check(families);
  resize->callback([arguments, &widgets] {
    edit([&](PlacementDocument& document) {
      requireGroup(document, arguments->name);
      // The widget comes from the kind stored in the group; a group without a kind looks up "" and
      // fails with "no widget ''".
      const WidgetConfiguration& widget = widgetOfKind(widgets, document.value(arguments->name, "kind").value_or(""));
      document.set(arguments->name, "family", shortFamilyName(familyFor(widget, arguments->family)));
    });
  });

  CLI::App* list = desktop.add_subcommand("list", "List the widgets placed on the desktop, as desktop.ini has them");
  list->add_flag("--json", arguments->json, "As JSON");
  // kinds is captured by value, so this callback does not depend on `widgets`.
  list->callback([arguments, kinds] {
    const auto path = placementPath();
    // What the host shows, read as the host reads it.
    const auto file = readPlacementFileAt(path, kinds);
    nlohmann::ordered_json all = nlohmann::ordered_json::array();
    // Only the placements the host would show are listed; a null monitor or x/y stands for the
    // primary monitor or a free place.
    for (const PlacementRequest& placement : placementsToShow(file)) {
      nlohmann::ordered_json widget = {
          {"name", placement.name}, {"kind", placement.kind}, {"family", shortFamilyName(placement.family)},
          {"monitor", nullptr},     {"x", nullptr},           {"y", nullptr}};
      if (placement.monitor) widget["monitor"] = *placement.monitor;
      if (placement.position) {
        widget["x"] = placement.position->x;
        widget["y"] = placement.position->y;
      }
      all.push_back(std::move(widget));
    }
    if (arguments->json) {
      // The replace handler lets dump write invalid UTF-8 from the file as replacement characters
      // instead of throwing.
      std::cout << all.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    } else {
      for (const auto& widget : all) {
        // Names and monitors come from the file, so they are escaped before they reach the
        // terminal.
        std::cout << escapedForTerminal(widget["name"].get<std::string>()) << "  " << widget["kind"].get<std::string>()
                  << "  " << widget["family"].get<std::string>() << "  on "
                  << (widget["monitor"].is_null() ? "the primary monitor"
                                                  : escapedForTerminal(widget["monitor"].get<std::string>()))
                  << "  at " << (widget["x"].is_null() ? "a free place" : widget["x"].dump() + "," + widget["y"].dump())
                  << '\n';
      }
    }
    // The groups the host leaves out, each named, and the command fails with the last.
    const std::vector<std::string> problems = file ? file->problems : std::vector<std::string>();
    // With two problems, the first goes to stderr with the program's prefix and the second becomes
    // the CommandError, so every problem is named and the command still fails.
    for (std::size_t i = 0; i < problems.size(); ++i) {
      const std::string line = path.string() + ": " + problems[i] + " (left out)";
      // The listing is already printed by now, so it stays on stdout even when the command fails.
      if (i + 1 == problems.size()) throw CommandError(line);
      std::cerr << "olvero-widgets: " << escapedForTerminal(line) << '\n';
    }
  });
}

}  // namespace olvero
