/*
 * Computes a timeline's schedule and when requests may be made, both held to
 * kMinimumRequestInterval after the last request.
 */
#include "desktop/TimelineSchedule.h"

#include <algorithm>

namespace olvero {

Date TimelineSchedule::wakeAt() const {
  return nextEntryDate ? std::min(*nextEntryDate, nextReloadDate) : nextReloadDate;
}

TimelineSchedule scheduleTimeline(std::span<const Date> entryDates, Date policyDate, Date requestedAt, Date now) {
  TimelineSchedule schedule{.entryIndex = std::nullopt,
                            .nextEntryDate = std::nullopt,
                            .nextReloadDate = std::max(policyDate, requestedAt + kMinimumRequestInterval)};
  std::optional<std::size_t> earliest;
  for (std::size_t i = 0; i < entryDates.size(); ++i) {
    const Date date = entryDates[i];
    if (date <= now) {
      // Among entries already due, >= lets a later index with an equal date take over, so the last
      // listed of the latest date shows.
      if (!schedule.entryIndex || date >= entryDates[*schedule.entryIndex]) schedule.entryIndex = i;
    } else if (!schedule.nextEntryDate || date < *schedule.nextEntryDate) {
      schedule.nextEntryDate = date;
    }
    // Strict < keeps the first of equal earliest dates, which shows when no entry is due yet.
    if (!earliest || date < entryDates[*earliest]) earliest = i;
  }
  if (!schedule.entryIndex) schedule.entryIndex = earliest;
  // Before any entry has come the earliest shows, and its own date is no change.
  if (schedule.nextEntryDate && schedule.entryIndex && *schedule.nextEntryDate == entryDates[*schedule.entryIndex]) {
    schedule.nextEntryDate.reset();
    for (const Date date : entryDates) {
      if (date > entryDates[*schedule.entryIndex] && (!schedule.nextEntryDate || date < *schedule.nextEntryDate)) {
        schedule.nextEntryDate = date;
      }
    }
  }
  return schedule;
}

Date earliestRequest(std::optional<Date> lastRequest, Date now) {
  return lastRequest ? std::max(now, *lastRequest + kMinimumRequestInterval) : now;
}

std::optional<Date> requestAt(std::optional<Date> lastRequest, bool changedSince, Date now) {
  if (!changedSince && lastRequest && now - *lastRequest < kMinimumRequestInterval) return std::nullopt;
  return earliestRequest(lastRequest, now);
}

}  // namespace olvero
