/*
 * Two sources of now: the system clock cut to microseconds, or one fixed date.
 */
#include "platform/dates/Clock.h"

namespace olvero {

Clock systemClock() {
  return [] { return std::chrono::floor<std::chrono::microseconds>(std::chrono::system_clock::now()); };
}

Clock fixedClock(Date date) {
  return [date] { return date; };
}

}  // namespace olvero
