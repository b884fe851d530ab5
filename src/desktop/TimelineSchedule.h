#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <span>

#include "platform/dates/Date.h"

namespace olvero {

// However a widget's reload date or the companion's writes fall, the host asks a widget's
// provider at most once a second: a reload date in the past never makes it spin.
inline constexpr std::chrono::seconds kMinimumRequestInterval{1};

// What the host does with one timeline between two requests.
struct TimelineSchedule {
  std::optional<std::size_t> entryIndex;  // the entry shown now; absent for an empty timeline
  std::optional<Date> nextEntryDate;      // when a later entry takes over
  Date nextReloadDate;                    // when the provider is asked again

  // The next moment anything changes for this widget.
  Date wakeAt() const;

  bool operator==(const TimelineSchedule&) const = default;
};

// The schedule of a timeline with entries dated `entryDates` (in the timeline's order) and
// the reload date `policyDate`, asked for at `requestedAt`, seen at `now`. The entry shown is
// the latest one whose date has come (of two with the same date, the later in the list); before
// any has come, the earliest. The reload date is the policy's, but never within
// kMinimumRequestInterval of the request.
TimelineSchedule scheduleTimeline(std::span<const Date> entryDates, Date policyDate, Date requestedAt, Date now);

// When a request wanted at `now` (a store change, a reload call) may be made: at once, or
// kMinimumRequestInterval after the last one.
Date earliestRequest(std::optional<Date> lastRequest, Date now);

// When to make a request wanted at `now`, or not at all. `changedSince`: what the answer depends
// on (the widget's document, the time zone) changed after the last request. At once after a
// quiet second; kMinimumRequestInterval after the last request when something changed since;
// and not at all when nothing did and the last request is within the interval: it has already
// seen everything there is to see, and asking again would only cost a request and a draw.
std::optional<Date> requestAt(std::optional<Date> lastRequest, bool changedSince, Date now);

}  // namespace olvero
