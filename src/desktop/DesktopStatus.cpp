/*
 * Builds the running host's status document and renders it as JSON text or as readable paragraphs.
 * desktopStatusJson turns each WidgetStatus into an object with fixed keys. desktopStatusDocument
 * and desktopStatusText then read only that JSON, so the text form works on any document with
 * those keys and uses defaults where some are absent. Strings pass through terminal escaping
 * before they reach the text output.
 */
#include "desktop/DesktopStatus.h"

#include <cmath>
#include <sstream>

#include "host/TerminalText.h"

namespace olvero {
namespace {

// An absent date becomes JSON null, which the text form prints as a dash.
nlohmann::ordered_json dateOrNull(const std::optional<Date>& date) {
  return date ? nlohmann::ordered_json(formatUtc(*date)) : nlohmann::ordered_json(nullptr);
}

// Whole points print as integers.
nlohmann::ordered_json number(double value) {
  // The 1e15 bound keeps the value inside long long and inside the integers a double holds
  // exactly. For example, 24.0 prints as 24, 24.5 stays 24.5 and 1e20 stays a double.
  if (std::floor(value) == value && std::abs(value) < 1e15) return static_cast<long long>(value);
  return value;
}

// Names come from desktop.ini and the monitors: a control character in one is shown as an escape,
// not sent to the terminal.
std::string textOf(const nlohmann::ordered_json& value) {
  // Numbers, booleans and nested values are dumped compactly, and any bad UTF-8 in them is
  // replaced rather than thrown.
  return value.is_string() ? escapedForTerminal(value.get<std::string>())
         : value.is_null() ? "-"
                           : value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

std::string familyShortName(WidgetFamily family) {
  switch (family) {
    case WidgetFamily::systemSmall: return "small";
    case WidgetFamily::systemMedium: return "medium";
    case WidgetFamily::systemLarge: return "large";
  }
  // Reached only for a value outside the three enumerators, which falls back to small.
  return "small";
}

nlohmann::ordered_json desktopStatusJson(std::span<const WidgetStatus> widgets, std::size_t memoryBytes) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const WidgetStatus& widget : widgets) {
    // ordered_json keeps insertion order, so each item's keys appear in the order they are
    // assigned below.
    nlohmann::ordered_json item;
    item["name"] = widget.name;
    item["kind"] = widget.kind;
    item["family"] = familyShortName(widget.family);
    item["monitor"] = widget.monitor;
    // x and y become null when the compositor placed the window, rather than showing the stored
    // values.
    item["x"] = widget.placed ? number(widget.x) : nlohmann::ordered_json(nullptr);
    item["y"] = widget.placed ? number(widget.y) : nlohmann::ordered_json(nullptr);
    item["placed"] = widget.placed;
    // window is left out, not set to null, when empty, so a reader checks whether the key is
    // present.
    if (!widget.window.empty()) item["window"] = widget.window;
    item["workArea"] = {{"x", number(widget.workArea.origin.x)},
                        {"y", number(widget.workArea.origin.y)},
                        {"width", number(widget.workArea.size.width)},
                        {"height", number(widget.workArea.size.height)}};
    item["scale"] = number(widget.scale);
    item["scheme"] = std::string(toString(widget.scheme));
    item["entryDate"] = dateOrNull(widget.entryDate);
    item["itemCount"] = widget.itemCount;
    item["nextEntryDate"] = dateOrNull(widget.nextEntryDate);
    item["nextReloadDate"] = dateOrNull(widget.nextReloadDate);
    item["lastReload"] = widget.lastReload ? nlohmann::ordered_json{{"reason", toString(widget.lastReload->reason)},
                                                                    {"at", formatUtc(widget.lastReload->at)}}
                                           : nlohmann::ordered_json(nullptr);
    item["lastDraw"] = widget.lastDraw ? nlohmann::ordered_json{{"at", formatUtc(widget.lastDraw->at)},
                                                                {"milliseconds", widget.lastDraw->milliseconds}}
                                       : nlohmann::ordered_json(nullptr);
    item["draws"] = widget.draws;
    item["timelineRequests"] = widget.timelineRequests;
    list.push_back(std::move(item));
  }
  return {{"widgets", std::move(list)}, {"memoryBytes", memoryBytes}};
}

std::string desktopStatusDocument(const nlohmann::ordered_json& status, int indent) {
  return status.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string desktopStatusText(const nlohmann::ordered_json& status) {
  std::ostringstream out;
  const auto& widgets = status.at("widgets");
  // An empty list still ends with the memory line below.
  if (widgets.empty()) out << "The host shows no widget (no monitor, or nothing placed).\n";
  for (const auto& widget : widgets) {
    // placed defaults to true, so a document without that key still shows the position.
    const std::string place = widget.value("placed", true)
                                  ? " at (" + textOf(widget["x"]) + ", " + textOf(widget["y"]) + ")"
                                  : " where the compositor put it";
    out << textOf(widget["name"]) << ": " << textOf(widget["kind"]) << ", " << textOf(widget["family"]) << ", on "
        << textOf(widget["monitor"]) << place << ", scale " << textOf(widget["scale"]) << ", "
        << textOf(widget["scheme"]) << "\n  entry of " << textOf(widget["entryDate"]) << " with "
        << textOf(widget["itemCount"]) << " items; next entry " << textOf(widget["nextEntryDate"]) << ", next reload "
        << textOf(widget["nextReloadDate"]) << '\n';
    // workArea is checked before use because value() on a missing or non-object entry would throw.
    if (const auto area = widget.find("workArea"); area != widget.end() && area->is_object()) {
      out << "  kept inside its monitor's work area: " << textOf(area->value("width", nlohmann::ordered_json()))
          << " x " << textOf(area->value("height", nlohmann::ordered_json())) << " at ("
          << textOf(area->value("x", nlohmann::ordered_json())) << ", "
          << textOf(area->value("y", nlohmann::ordered_json())) << ")\n";
    }
    if (const auto& reload = widget["lastReload"]; reload.is_object()) {
      out << "  last reload: " << textOf(reload["reason"]) << " at " << textOf(reload["at"]) << '\n';
    }
    if (const auto& draw = widget["lastDraw"]; draw.is_object()) {
      out << "  last draw: " << textOf(draw["at"]) << ", " << textOf(draw["milliseconds"]) << " ms\n";
    }
    out << "  " << textOf(widget["draws"]) << " draws, " << textOf(widget["timelineRequests"])
        << " timeline requests\n";
  }
  // Bytes are shown in whole KiB, rounded down: 1536 bytes prints as 1 KiB, and a missing
  // memoryBytes prints 0.
  out << "memory: " << status.value("memoryBytes", std::size_t{0}) / 1024 << " KiB\n";
  return out.str();
}

std::size_t entryItemCount(const nlohmann::ordered_json& entry) {
  std::size_t count = 0;
  if (!entry.is_object()) return 0;
  // Only array members count, by their length; scalars and nested objects add nothing. For
  // example, {"a":[1,2],"b":[3],"c":5} gives 3, and a non-object gives 0.
  for (const auto& [key, value] : entry.items()) {
    if (value.is_array()) count += value.size();
  }
  return count;
}

}  // namespace olvero
