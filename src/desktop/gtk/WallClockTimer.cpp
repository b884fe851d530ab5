/*
 * A timerfd on CLOCK_REALTIME, watched by a GLib unix fd source on the main loop, drives both
 * callbacks. `setAt` arms it for an absolute moment with TFD_TIMER_CANCEL_ON_SET. `onReadable`
 * reads the expiration count; a read failing with ECANCELED means the clock was set and calls
 * `onClockChange`, while a successful read calls `onFire`. Both callbacks run through
 * atCallbackEdge.
 */
#include "desktop/gtk/WallClockTimer.h"

#include <glib-unix.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

#include "desktop/CallbackEdge.h"

namespace olvero {

WallClockTimer::WallClockTimer(std::function<void()> onFire, std::function<void()> onClockChange)
    : fd_(timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC)),
      onFire_(std::move(onFire)),
      onClockChange_(std::move(onClockChange)) {
  // A failed timerfd_create throws before any source is added.
  if (fd_ < 0) throw std::runtime_error(std::string("cannot make a wall-clock timer: ") + std::strerror(errno));
  source_.reset(g_unix_fd_add(fd_, G_IO_IN, &WallClockTimer::onReadable, this));
}

WallClockTimer::~WallClockTimer() {
  // The source goes before the fd is closed, so the main loop never polls a closed descriptor.
  source_.reset();
  if (fd_ >= 0) close(fd_);
}

void WallClockTimer::setAt(Date realTime) const {
  using namespace std::chrono;
  const auto since = realTime.time_since_epoch();
  // floor rather than truncation keeps the nanoseconds non-negative: -0.5 s gives tv_sec -1 and
  // tv_nsec 500000000.
  const auto wholeSeconds = floor<seconds>(since);
  itimerspec spec{};
  spec.it_value.tv_sec = static_cast<time_t>(wholeSeconds.count());
  spec.it_value.tv_nsec = static_cast<long>(duration_cast<nanoseconds>(since - wholeSeconds).count());
  // A zero expiry disarms a timerfd: a moment at or before the epoch means "now".
  if (spec.it_value.tv_sec <= 0) spec.it_value = {0, 1};
  // Each call replaces the earlier arming, so only one wake-up is pending at a time.
  timerfd_settime(fd_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &spec, nullptr);
}

gboolean WallClockTimer::onReadable(gint fd, GIOCondition, gpointer self) noexcept {
  auto* timer = static_cast<WallClockTimer*>(self);
  std::uint64_t expirations = 0;
  // The fd is non-blocking: a read with nothing due fails with EAGAIN and calls nothing.
  if (read(fd, &expirations, sizeof expirations) < 0) {
    // ECANCELED: the clock was set. The timer stays disarmed until the host sets it again.
    if (errno == ECANCELED) atCallbackEdge("after a change of the clock", [timer] { timer->onClockChange_(); });
    // Every path returns G_SOURCE_CONTINUE, so the watch stays for the next arming.
    return G_SOURCE_CONTINUE;
  }
  // The expiration count is not looked at: each readable wake-up is one call.
  atCallbackEdge("at a widget's next date", [timer] { timer->onFire_(); });
  return G_SOURCE_CONTINUE;
}

}  // namespace olvero
