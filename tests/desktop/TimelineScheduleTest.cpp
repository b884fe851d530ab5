/*
 * Checks scheduleTimeline, which picks the timeline entry to show at a moment, the next entry to
 * switch to and when to ask the provider again. It also checks the request pacing helpers, which
 * keep requests to at most one per second unless something changed. Cases give times as seconds
 * from a fixed base.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "desktop/TimelineSchedule.h"

namespace olvero {
namespace {

using std::chrono::seconds;

// Maps a second count to a fixed base Date plus that offset, so negative offsets such as a past
// policy stay valid dates.
Date at(int second) { return Date{} + seconds(1'800'000'000 + second); }

// Per row: the entry dates, the provider's reload date, the request time and now, all in seconds,
// followed by the expected entry index, next entry date and reload date.
struct ScheduleCase {
  const char* name;
  std::vector<int> entries;  // seconds
  int policy;
  int requestedAt;
  int now;
  std::optional<std::size_t> shown;
  std::optional<int> nextEntry;
  int nextReload;
};

// Worked examples: with entries 120, 0, 60 at second 61 the latest one that has come is 60, at
// index 2, and 120 is next. With 100, 50, 200 before any has come, the earliest, 50 at index 1, is
// shown until 100. A reload date not after the request becomes one second past it, as with policy
// 5 and request 10 giving 11.
const ScheduleCase kScheduleCases[] = {
    {"one entry stamped now", {0}, 1800, 0, 0, 0, std::nullopt, 1800},
    {"later entries come in turn", {0, 60, 120}, 1800, 0, 0, 0, 60, 1800},
    {"between two entries", {0, 60, 120}, 1800, 0, 90, 1, 120, 1800},
    {"after the last entry", {0, 60, 120}, 1800, 0, 500, 2, std::nullopt, 1800},
    {"entries out of order", {120, 0, 60}, 1800, 0, 61, 2, 120, 1800},
    {"two entries with one date: the later in the list", {0, 0}, 1800, 0, 0, 1, std::nullopt, 1800},
    {"no entry has come: the earliest, until the next", {100, 50, 200}, 1800, 0, 0, 1, 100, 1800},
    {"policy in the past: one second after the request", {0}, -500, 0, 0, 0, std::nullopt, 1},
    {"policy now: one second after the request", {0}, 0, 0, 0, 0, std::nullopt, 1},
    {"a later request holds back from its own time", {10}, 5, 10, 10, 0, std::nullopt, 11},
    {"empty timeline", {}, 1800, 0, 0, std::nullopt, std::nullopt, 1800},
};

TEST(TimelineScheduleTest, ShowsTheLatestEntryThatHasComeAndAsksAgainAtThePolicy) {
  for (const ScheduleCase& row : kScheduleCases) {
    SCOPED_TRACE(row.name);
    std::vector<Date> dates;
    for (const int second : row.entries) dates.push_back(at(second));
    const TimelineSchedule schedule = scheduleTimeline(dates, at(row.policy), at(row.requestedAt), at(row.now));
    EXPECT_EQ(schedule.entryIndex, row.shown);
    EXPECT_EQ(schedule.nextEntryDate, row.nextEntry ? std::optional(at(*row.nextEntry)) : std::nullopt);
    EXPECT_EQ(schedule.nextReloadDate, at(row.nextReload));
    // The wake is the earlier of the next entry and the reload, or the reload alone when no entry
    // follows.
    const Date wake = row.nextEntry ? std::min(at(*row.nextEntry), at(row.nextReload)) : at(row.nextReload);
    EXPECT_EQ(schedule.wakeAt(), wake);
  }
}

TEST(TimelineScheduleTest, AsksAtMostOnceASecondHoweverOftenItIsAsked) {
  // A provider that always answers with a reload date in the past, asked as soon as allowed
  // for a minute: one request a second, never two in one.
  Date now = at(0);
  std::optional<Date> last;
  int requests = 0;
  // Each pass waits as long as earliestRequest allows, asks, and takes the reload date as the next
  // now. Since the reload date is pushed to one second after the request, 60 seconds give exactly
  // 60 requests.
  while (now < at(60)) {
    const Date when = earliestRequest(last, now);
    ASSERT_GE(when, now);
    now = when;
    // The provider's reload date lies an hour before the request.
    const TimelineSchedule schedule = scheduleTimeline(std::vector{now}, now - seconds(3600), now, now);
    if (last) {
      EXPECT_GE(now - *last, kMinimumRequestInterval);
    }
    last = now;
    ++requests;
    now = schedule.nextReloadDate;
  }
  EXPECT_EQ(requests, 60);
  // earliestRequest gives now when never asked, and otherwise the later of now and one second
  // after the last request.
  EXPECT_EQ(earliestRequest(std::nullopt, at(5)), at(5));
  EXPECT_EQ(earliestRequest(at(5), at(5)), at(6));
  EXPECT_EQ(earliestRequest(at(5), at(9)), at(9));
}

struct RequestCase {
  const char* name;
  std::optional<double> last;  // seconds
  bool changedSince;
  double now;
  std::optional<double> expected;
};

// A request within a second of the last one goes out only if something changed, and then when that
// second ends: a change at 0.2 after a request at 0 waits until 1. With no change inside the
// second nothing is asked, and once the second has passed the request goes at now.
const RequestCase kRequestCases[] = {
    {"never asked: at once", std::nullopt, false, 5, 5},
    {"a change after a quiet second: at once", 0, true, 3, 3},
    {"a change within the second: when it ends", 0, true, 0.2, 1},
    {"a change at the second's end: at once", 0, true, 1, 1},
    {"nothing changed within the second: not at all", 0, false, 0.2, std::nullopt},
    {"nothing changed, a second later: at once, as asked", 0, false, 1.5, 1.5},
};

TEST(TimelineScheduleTest, AsksWithinTheSecondOnlyWhatChanged) {
  // Converts fractional seconds to microseconds with rounding, so 0.2 becomes exactly 200000
  // microseconds after the base.
  const auto when = [](double second) { return at(0) + std::chrono::microseconds(std::llround(second * 1e6)); };
  for (const RequestCase& row : kRequestCases) {
    SCOPED_TRACE(row.name);
    const std::optional<Date> last = row.last ? std::optional(when(*row.last)) : std::nullopt;
    EXPECT_EQ(requestAt(last, row.changedSince, when(row.now)),
              row.expected ? std::optional(when(*row.expected)) : std::nullopt);
  }
}

}  // namespace
}  // namespace olvero
