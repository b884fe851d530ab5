/*
 * Decides how the host acts on looks at the store: whether a look shows a change, when a changed
 * document is worth reading, and when to look again.
 */
#include "desktop/StoreLook.h"

#include <algorithm>
#include <cstdint>

#include "desktop/TimelineSchedule.h"

namespace olvero {
namespace {

using std::chrono::milliseconds;

// 1 + 2 + ... + 1024 ms: about two seconds behind a writer, in eleven looks.
constexpr std::size_t kWriterLooks = 11;
constexpr milliseconds kFirstBusyLook{50};
constexpr milliseconds kLongestBusyWait{2000};

}  // namespace

bool documentChanged(const std::optional<ValueFingerprint>& known, const StoreLook& look) {
  if (std::holds_alternative<StoreBusy>(look)) return false;
  return std::get<std::optional<ValueFingerprint>>(look) != known;
}

Date documentReadAt(std::span<const std::optional<Date>> lastRequests, Date now) {
  std::optional<Date> soonest;
  for (const std::optional<Date>& last : lastRequests) {
    const Date when = earliestRequest(last, now);
    soonest = soonest ? std::min(*soonest, when) : when;
  }
  return soonest.value_or(now);
}

std::optional<milliseconds> nextStoreLook(bool writerActive, const StoreLookResult& result, std::size_t attempt) {
  std::optional<milliseconds> next = result.deferredBy;
  const auto sooner = [&next](milliseconds candidate) { next = next ? std::min(*next, candidate) : candidate; };
  // Writer looks wait 1 << attempt ms: attempts 0 to 10 wait 1 ms up to 1024 ms, and later
  // attempts add none.
  if (writerActive && attempt < kWriterLooks) sooner(milliseconds{std::int64_t{1} << attempt});
  if (result.busy)
    sooner(std::min(kFirstBusyLook * (std::int64_t{1} << std::min<std::size_t>(attempt, 6)), kLongestBusyWait));
  return next;
}

}  // namespace olvero
