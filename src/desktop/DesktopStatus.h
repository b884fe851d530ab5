#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>

#include "desktop/ReloadReason.h"
#include "platform/dates/Date.h"
#include "platform/family/WidgetFamily.h"
#include "platform/layout/Geometry.h"
#include "platform/views/Color.h"

namespace olvero {

// What the running host says about one widget window.
struct WidgetStatus {
  struct Reload {
    ReloadReason reason = ReloadReason::start;
    Date at;
  };
  struct Draw {
    Date at;
    double milliseconds = 0;
  };

  std::string name;
  std::string kind;
  WidgetFamily family = WidgetFamily::systemMedium;
  std::string monitor;
  double x = 0;  // points from the monitor's top-left corner
  double y = 0;
  // Whether the window is where x and y say: a compositor that places windows itself (a plain
  // window on Wayland) puts it elsewhere, and the document then says no place.
  bool placed = true;
  std::string window;  // its name on the session bus, for the GNOME Shell extension; empty: none
  Rect workArea;       // the part of the monitor it is kept inside, from the monitor's top-left corner
  double scale = 1;    // device pixels per point (1.5 where drawn at a fractional scale)
  ColorScheme scheme = ColorScheme::light;
  std::optional<Date> entryDate;  // absent until the first timeline came
  std::size_t itemCount = 0;
  std::optional<Date> nextEntryDate;
  std::optional<Date> nextReloadDate;
  std::optional<Reload> lastReload;
  std::optional<Draw> lastDraw;
  long draws = 0;
  long timelineRequests = 0;
};

// The status document `desktop status --json` prints:
// {"widgets": [{"name", "kind", "family" ("small"...), "monitor", "x", "y" (null unless placed),
//   "placed", "window" (only when named on the bus), "workArea": {"x", "y", "width", "height"},
//   "scale", "scheme",
//   "entryDate", "itemCount", "nextEntryDate", "nextReloadDate", "lastReload": {"reason", "at"},
//   "lastDraw": {"at", "milliseconds"}, "draws", "timelineRequests"}], "memoryBytes"}
// Dates in the tool's UTC form; what is not known yet is null.
nlohmann::ordered_json desktopStatusJson(std::span<const WidgetStatus> widgets, std::size_t memoryBytes);

// The document as JSON text (`indent` as nlohmann's dump takes it). A text that is not UTF-8 (a
// name from a hand-edited desktop.ini, a monitor's) has its bad bytes replaced by U+FFFD: the
// document is always made.
std::string desktopStatusDocument(const nlohmann::ordered_json& status, int indent = -1);

// The same for a reader, one paragraph a widget, control characters and bytes that are not
// UTF-8 written as escapes.
std::string desktopStatusText(const nlohmann::ordered_json& status);

// The number of items an entry shows, from its JSON form: the lengths of its lists.
std::size_t entryItemCount(const nlohmann::ordered_json& entry);

// "small", "medium" or "large".
std::string familyShortName(WidgetFamily family);

}  // namespace olvero
