#pragma once

#include <concepts>
#include <functional>
#include <utility>
#include <vector>

#include "platform/dates/Date.h"

namespace olvero {

// An entry the host shows from its `date` on.
template <class T>
concept TimelineEntry = std::copyable<T> && requires(const T entry) {
  { entry.date } -> std::convertible_to<Date>;
};

// When the host asks for the next timeline: once `date` has passed, never earlier.
struct TimelineReloadPolicy {
  Date date;
  static TimelineReloadPolicy after(Date date) { return {date}; }
  bool operator==(const TimelineReloadPolicy&) const = default;
};

template <TimelineEntry Entry>
struct Timeline {
  std::vector<Entry> entries;
  TimelineReloadPolicy policy;
  bool operator==(const Timeline&) const = default;
};

}  // namespace olvero
