/*
 * Decides which shown widgets a new placement keeps and what each widget's times make due.
 * Matching is greedy, in placement order, and both timing functions read the same WidgetTimes.
 */
#include "desktop/ShownWidgets.h"

#include <algorithm>

namespace olvero {

std::vector<std::optional<std::size_t>> continuedWidgets(std::span<const PlacedWidget> shown,
                                                         std::span<const PlacedWidget> placed, SizeChange sizeChange) {
  std::vector<bool> taken(shown.size(), false);
  std::vector<std::optional<std::size_t>> continued;
  continued.reserve(placed.size());
  for (const PlacedWidget& widget : placed) {
    std::optional<std::size_t> match;
    // The first untaken shown widget with the same name and kind wins; the family must match too,
    // unless the window is resized in place.
    for (std::size_t i = 0; i < shown.size() && !match; ++i) {
      if (!taken[i] && shown[i].name == widget.name && shown[i].kind == widget.kind &&
          (shown[i].family == widget.family || sizeChange == SizeChange::sameWindow)) {
        match = i;
        taken[i] = true;
      }
    }
    continued.push_back(match);
  }
  return continued;
}

DueWork workDueAt(const WidgetTimes& times, Date at) {
  if (times.pendingAt && at >= *times.pendingAt) return {DueWork::Kind::request, times.pendingReason};
  if (!times.schedule) return {};
  if (at >= times.schedule->nextReloadDate) return {DueWork::Kind::request, ReloadReason::policy};
  if (times.schedule->nextEntryDate && at >= *times.schedule->nextEntryDate) return {DueWork::Kind::nextEntry};
  return {};
}

std::optional<Date> nextWakeUp(std::span<const WidgetTimes> widgets) {
  std::optional<Date> wake;
  for (const WidgetTimes& times : widgets) {
    std::optional<Date> next = times.pendingAt;
    // A widget's next moment is the earlier of its pending request and its schedule's wake time:
    // pending at 10 s and waking at 7 s give 7 s.
    if (times.schedule) next = next ? std::min(*next, times.schedule->wakeAt()) : times.schedule->wakeAt();
    if (next && (!wake || *next < *wake)) wake = next;
  }
  return wake;
}

}  // namespace olvero
