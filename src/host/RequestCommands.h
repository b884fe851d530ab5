#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "platform/widgets/TimelineProviderContext.h"
#include "platform/widgets/WidgetConfiguration.h"

namespace olvero {

// What the request commands share: which widget, which size, and the host's clock and zone.
struct RequestOptions {
  std::string kind;
  WidgetFamily family = WidgetFamily::systemSmall;
  std::string now;         // RFC 3339; empty: the system clock
  std::string timeZone;    // IANA name; empty: the system zone
  bool isPreview = false;  // asked for the gallery; no option sets it
};

// Adds --kind, --family, --now and --time-zone to `command`.
void addRequestOptions(CLI::App& command, RequestOptions& options, const std::vector<WidgetConfiguration>& widgets);

const WidgetConfiguration& widgetOfKind(const std::vector<WidgetConfiguration>& widgets, const std::string& kind);

// Applies the zone to the process and builds the context a provider is asked with.
TimelineProviderContext requestContext(const RequestOptions& options, const DefaultsLocation& store);

// `placeholder`, `snapshot` and `timeline`: one JSON document on stdout.
void addRequestCommands(CLI::App& app, const std::vector<WidgetConfiguration>& widgets, const DefaultsLocation& store);

}  // namespace olvero
