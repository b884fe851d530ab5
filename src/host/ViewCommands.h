#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "host/Localization.h"
#include "host/RequestCommands.h"
#include "platform/views/Color.h"
#include "platform/views/View.h"

namespace olvero {

// Which entry a view is made for, and in which appearance.
struct ViewOptions {
  RequestOptions request;
  ColorScheme scheme = ColorScheme::light;
  bool placeholder = false;  // the placeholder entry instead of the snapshot
  bool snapshot = false;     // said outright; the snapshot is the default anyway
  std::string entryFile;     // an entry in the JSON form `snapshot` prints; overrides both
};

// Adds the request options, --scheme, and --placeholder | --snapshot | --entry FILE.
void addViewOptions(CLI::App& command, ViewOptions& options, const std::vector<WidgetConfiguration>& widgets);

// The widget's whole tree, container background included, as the host evaluates its content
// function for the chosen entry in the environment of the chosen size, scheme and language.
View widgetView(const ViewOptions& options, const std::vector<WidgetConfiguration>& widgets,
                const DefaultsLocation& store, const Localization& localization);

// `list` and `view`, in the language `locale` chooses.
void addViewCommands(CLI::App& app, const std::vector<WidgetConfiguration>& widgets, const DefaultsLocation& store,
                     const LocaleChoice& locale);

}  // namespace olvero
