#pragma once

#include <glib.h>

#include <functional>

#include "platform/dates/Date.h"

namespace olvero {

// The one timer of a running sync: a timerfd on the real-time clock set for the next local
// midnight, so that a suspend or a change of the clock moves it with the clock; with
// cancel-on-set a change of the clock wakes it at once. Either way `onWake` runs on the main
// loop and sets it again.
class MidnightTimer {
 public:
  explicit MidnightTimer(std::function<void()> onWake);
  ~MidnightTimer();
  MidnightTimer(const MidnightTimer&) = delete;
  MidnightTimer& operator=(const MidnightTimer&) = delete;

  // Wakes at `realTime` on the system clock, at once when that has passed.
  void setAt(Date realTime) const;

 private:
  static gboolean onReadable(gint fd, GIOCondition condition, gpointer self) noexcept;

  int fd_ = -1;
  guint source_ = 0;
  std::function<void()> onWake_;
};

}  // namespace olvero
