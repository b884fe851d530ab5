#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "desktop/DesktopPlacement.h"
#include "desktop/ReloadReason.h"
#include "desktop/TimelineSchedule.h"
#include "platform/dates/Date.h"

namespace olvero {

// The host's decisions about the widgets it shows, without a display: which windows a new
// placement keeps, and what each widget needs next and when.

// What another size of a widget makes of its window: a new one, or the same one resized (where
// the compositor would put a new window on top of the user's and give it the focus).
enum class SizeChange { newWindow, sameWindow };

// For each widget of a new placement, in its order, the widget shown now that it continues (its
// index in `shown`), or nothing for one to be made. A widget continues the one with its name and
// kind (and size, unless `sizeChange` keeps the window): its window, timeline and counts stay,
// and it only moves. Each shown widget is continued at most once; those not continued go.
std::vector<std::optional<std::size_t>> continuedWidgets(std::span<const PlacedWidget> shown,
                                                         std::span<const PlacedWidget> placed,
                                                         SizeChange sizeChange = SizeChange::newWindow);

// What the host holds about when a widget next needs it.
struct WidgetTimes {
  std::optional<Date> pendingAt;  // a request wanted, to be made then
  ReloadReason pendingReason = ReloadReason::request;
  std::optional<TimelineSchedule> schedule;  // absent until its first timeline
};

// What is due for a widget at a moment: a request to its provider (a wanted one first, else the
// timeline's reload date), else its next entry, else nothing.
struct DueWork {
  enum class Kind { nothing, request, nextEntry };
  Kind kind = Kind::nothing;
  ReloadReason reason = ReloadReason::request;  // of a request
  bool operator==(const DueWork&) const = default;
};
DueWork workDueAt(const WidgetTimes& times, Date at);

// The earliest moment any of the widgets needs the host; nothing when none will.
std::optional<Date> nextWakeUp(std::span<const WidgetTimes> widgets);

}  // namespace olvero
