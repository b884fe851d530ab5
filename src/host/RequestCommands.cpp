/*
 * Registers the placeholder, snapshot and timeline subcommands, which ask a widget's provider for
 * entries and print them as JSON. Each subcommand gets its own RequestOptions, filled by
 * addRequestOptions. Its callback finds the widget by kind and builds the provider context with
 * requestContext, which may set the process's time zone. It then calls the request's answer
 * function and prints the result.
 */
#include "host/RequestCommands.h"

#include <iostream>
#include <memory>

#include "host/ClockOptions.h"
#include "host/CommandError.h"
#include "platform/dates/Calendar.h"

namespace olvero {
namespace {

nlohmann::ordered_json timelineJson(const WidgetConfiguration& widget, const Timeline<AnyEntry>& timeline) {
  nlohmann::ordered_json entries = nlohmann::ordered_json::array();
  for (const AnyEntry& entry : timeline.entries) entries.push_back(widget.encodeEntry(entry));
  // Gives {"entries": [...], "policy": {"after": TIME}}; ordered_json keeps the keys in this order
  // in the output.
  return {{"entries", std::move(entries)}, {"policy", {{"after", formatUtc(timeline.policy.date)}}}};
}

// Two-space indentation, followed by a newline.
void print(const nlohmann::ordered_json& document) { std::cout << document.dump(2) << '\n'; }

}  // namespace

void addRequestOptions(CLI::App& command, RequestOptions& options, const std::vector<WidgetConfiguration>& widgets) {
  std::vector<std::string> kinds;
  kinds.reserve(widgets.size());
  for (const WidgetConfiguration& widget : widgets) kinds.push_back(widget.kind);
  // IsMember rejects, at parse time, any kind not among the widgets.
  command.add_option("--kind", options.kind, "The widget's kind")->required()->check(CLI::IsMember(kinds));
  command
      .add_option_function<std::string>(
          "--family", [&options](const std::string& name) { options.family = *widgetFamilyNamed(name); },
          "small, medium or large (also systemSmall, systemMedium, systemLarge)")
      ->required()
      ->check(CLI::Validator(
          [](const std::string& name) {
            // This validator guards the dereference in the option function above: only names that
            // widgetFamilyNamed accepts reach it.
            return widgetFamilyNamed(name) ? std::string() : "unknown family '" + name + "'";
          },
          "FAMILY"));
  addClockOptions(command, options.now, options.timeZone,
                  "The current time, RFC 3339, in " + std::string(kDateRangeText) + " (default: the clock)");
}

const WidgetConfiguration& widgetOfKind(const std::vector<WidgetConfiguration>& widgets, const std::string& kind) {
  for (const WidgetConfiguration& widget : widgets) {
    if (widget.kind == kind) return widget;
  }
  throw CommandError("no widget of kind '" + kind + "'");
}

TimelineProviderContext requestContext(const RequestOptions& options, const DefaultsLocation& store) {
  // An empty zone leaves the process's zone as it is. A named zone is set for the whole process
  // before any provider is asked, and an unknown name stops the command.
  if (!options.timeZone.empty() && !useTimeZone(options.timeZone)) {
    throw CommandError("--time-zone: unknown time zone '" + options.timeZone + "'");
  }
  TimelineProviderContext context{.family = options.family, .isPreview = options.isPreview, .defaults = store};
  // Without --now the context keeps its default clock; with it, every provider call sees the same
  // fixed instant.
  if (!options.now.empty()) context.now = fixedClock(*parseRfc3339(options.now));
  return context;
}

void addRequestCommands(CLI::App& app, const std::vector<WidgetConfiguration>& widgets, const DefaultsLocation& store) {
  using Answer = nlohmann::ordered_json (*)(const WidgetConfiguration&, const TimelineProviderContext&);
  struct Request {
    const char* name;
    const char* help;
    Answer answer;
  };
  // Captureless lambdas convert to the Answer function pointer, which lets the table be constexpr.
  static constexpr Request requests[] = {
      {"placeholder", "Print the widget's placeholder entry",
       [](const WidgetConfiguration& widget, const TimelineProviderContext& context) {
         return widget.encodeEntry(widget.placeholder(context));
       }},
      {"snapshot", "Print the entry the widget shows now",
       [](const WidgetConfiguration& widget, const TimelineProviderContext& context) {
         return widget.encodeEntry(widget.snapshot(context));
       }},
      {"timeline", "Print the widget's timeline: its entries and when to ask again",
       [](const WidgetConfiguration& widget, const TimelineProviderContext& context) {
         return timelineJson(widget, widget.timeline(context));
       }},
  };
  for (const Request& request : requests) {
    CLI::App* command = app.add_subcommand(request.name, request.help);
    // Each subcommand gets its own options object, so each one parses into its own values.
    auto options = std::make_shared<RequestOptions>();
    addRequestOptions(*command, *options, widgets);
    // The answer pointer is captured by value, while widgets and store are captured by reference
    // and must outlive the parse.
    command->callback([&widgets, &store, options, answer = request.answer] {
      const WidgetConfiguration& widget = widgetOfKind(widgets, options->kind);
      print(answer(widget, requestContext(*options, store)));
    });
  }
}

}  // namespace olvero
