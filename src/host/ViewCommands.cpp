/*
 * Adds the `list` and `view` commands and the options that pick what a view shows. addViewOptions
 * fills a ViewOptions with the request, the colour scheme and the entry choice. widgetView then
 * takes the widget of the requested kind, builds its environment from the localization, scheme and
 * family, and evaluates its content for an entry read from a file, the placeholder or the
 * snapshot. `view` prints that tree as JSON or as a text outline.
 */
#include "host/ViewCommands.h"

#include <iostream>
#include <memory>
#include <optional>
#include <string_view>

#include "host/CommandError.h"
#include "host/InputFile.h"
#include "platform/views/ViewJson.h"
#include "platform/views/ViewOutline.h"

namespace olvero {
namespace {

// Matches the name against each scheme's own string, so only the spellings toString gives are
// accepted; anything else yields nullopt.
std::optional<ColorScheme> colorSchemeNamed(std::string_view name) {
  for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
    if (name == toString(scheme)) return scheme;
  }
  return std::nullopt;
}

}  // namespace

void addViewOptions(CLI::App& command, ViewOptions& options, const std::vector<WidgetConfiguration>& widgets) {
  addRequestOptions(command, options.request, widgets);
  // By name only: a mapping transformer would also take the enum's numbers ("1" for dark) and
  // print its map in the help.
  command
      .add_option_function<std::string>(
          "--scheme", [&options](const std::string& name) { options.scheme = *colorSchemeNamed(name); },
          "The colour scheme")
      ->required()
      ->type_name("light|dark")
      ->check(CLI::Validator(
          [](const std::string& name) {
            return colorSchemeNamed(name) ? std::string() : "unknown scheme '" + name + "': light or dark";
          },
          ""));
  CLI::Option* placeholder = command.add_flag("--placeholder", options.placeholder, "Show the placeholder entry");
  CLI::Option* snapshot =
      command.add_flag("--snapshot", options.snapshot, "Show the entry the widget shows now (the default)");
  CLI::Option* entry =
      command.add_option("--entry", options.entryFile, "Show this entry, in the JSON form `snapshot` prints");
  // Any two of --placeholder, --snapshot and --entry together are a usage error; giving none of
  // them means the snapshot.
  placeholder->excludes(snapshot)->excludes(entry);
  snapshot->excludes(entry);
}

View widgetView(const ViewOptions& options, const std::vector<WidgetConfiguration>& widgets,
                const DefaultsLocation& store, const Localization& localization) {
  const WidgetConfiguration& widget = widgetOfKind(widgets, options.request.kind);
  const TimelineProviderContext context = requestContext(options.request, store);
  const EnvironmentValues environment = localization.environment(options.scheme, options.request.family);
  if (!options.entryFile.empty()) {
    const std::string bytes = readInputFile(options.entryFile);
    const auto entry = widget.decodeEntry(bytes);
    // An entry that does not decode fails the command with the input's name and the decoder's
    // description of the error.
    if (!entry) throw CommandError(inputName(options.entryFile) + ": " + entry.error().describe());
    return widget.content(entry.value(), environment);
  }
  // Without --entry, --placeholder picks the placeholder, and anything else, --snapshot or no flag
  // at all, picks the snapshot.
  return widget.content(options.placeholder ? widget.placeholder(context) : widget.snapshot(context), environment);
}

void addViewCommands(CLI::App& app, const std::vector<WidgetConfiguration>& widgets, const DefaultsLocation& store,
                     const LocaleChoice& locale) {
  auto json = std::make_shared<bool>(false);
  CLI::App* list = app.add_subcommand("list", "List the widgets, as the gallery offers them");
  list->add_flag("--json", *json, "Print them as JSON");
  list->callback([&widgets, &locale, json] {
    const Localization localization = locale.load(catalogFolders());
    // Names and descriptions are localization keys, shown in the language the locale option chose.
    const auto shown = [&](const std::string& key) {
      return localizedString(LocalizedStringKey(key), localization.table);
    };
    nlohmann::ordered_json all = nlohmann::ordered_json::array();
    for (const WidgetConfiguration& widget : widgets) {
      nlohmann::ordered_json families = nlohmann::ordered_json::array();
      for (const WidgetFamily family : widget.supportedFamilies) families.push_back(toString(family));
      all.push_back({{"kind", widget.kind},
                     {"displayName", shown(widget.displayName)},
                     {"description", shown(widget.description)},
                     {"supportedFamilies", families}});
    }
    if (*json) {
      std::cout << all.dump(2) << '\n';
      return;
    }
    // The text form reads back the JSON just built, so both forms show the same localized strings.
    for (const auto& widget : all) {
      std::cout << widget["kind"].get<std::string>() << ": " << widget["displayName"].get<std::string>() << " — "
                << widget["description"].get<std::string>() << "\n  sizes:";
      for (const auto& family : widget["supportedFamilies"]) std::cout << ' ' << family.get<std::string>();
      std::cout << '\n';
    }
  });

  auto options = std::make_shared<ViewOptions>();
  auto format = std::make_shared<std::string>("json");
  CLI::App* view = app.add_subcommand("view", "Print the view tree the widget draws for an entry");
  addViewOptions(*view, *options, widgets);
  view->add_option("--format", *format, "json (the default) or text, an outline that reads like view code")
      ->check(CLI::IsMember({"json", "text"}));
  view->callback([&widgets, &store, &locale, options, format] {
    const Localization localization = locale.load(catalogFolders());
    const View tree = widgetView(*options, widgets, store, localization);
    // The JSON form also receives the localization table, while the outline is made from the tree
    // alone.
    std::cout << (*format == "text" ? toOutline(tree) : toJson(tree, localization.table).dump(2) + '\n');
  });
}

}  // namespace olvero
