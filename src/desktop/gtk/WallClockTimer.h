#pragma once

#include <glib.h>

#include <functional>

#include "desktop/GlibHandles.h"
#include "platform/dates/Date.h"

namespace olvero {

// One wake-up at a moment of the wall clock, on the main loop: a timerfd on the real-time
// clock, so that a suspend or a change of the system time moves the wake-up with the clock
// instead of counting elapsed time. With cancel-on-set, a change of the clock wakes the host at
// once (`onClockChange`), to work out its schedule again.
class WallClockTimer {
 public:
  WallClockTimer(std::function<void()> onFire, std::function<void()> onClockChange);
  ~WallClockTimer();
  WallClockTimer(const WallClockTimer&) = delete;
  WallClockTimer& operator=(const WallClockTimer&) = delete;

  // Fires once at `realTime` (the system clock's time), at once when that has passed.
  void setAt(Date realTime) const;

 private:
  static gboolean onReadable(gint fd, GIOCondition condition, gpointer self) noexcept;

  int fd_ = -1;
  SourceId source_;
  std::function<void()> onFire_;
  std::function<void()> onClockChange_;
};

}  // namespace olvero
