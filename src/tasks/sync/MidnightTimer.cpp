#include "tasks/sync/MidnightTimer.h"

#include <glib-unix.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <iostream>
#include <stdexcept>
#include <system_error>

namespace olvero {

MidnightTimer::MidnightTimer(std::function<void()> onWake) : onWake_(std::move(onWake)) {
  fd_ = timerfd_create(CLOCK_REALTIME, TFD_CLOEXEC | TFD_NONBLOCK);
  if (fd_ < 0) throw std::system_error(errno, std::generic_category(), "cannot make the midnight timer");
  source_ = g_unix_fd_add(fd_, G_IO_IN, onReadable, this);
}

MidnightTimer::~MidnightTimer() {
  if (source_ != 0) g_source_remove(source_);
  if (fd_ >= 0) close(fd_);
}

void MidnightTimer::setAt(Date realTime) const {
  using namespace std::chrono;
  const auto since = realTime.time_since_epoch();
  itimerspec spec{};
  spec.it_value.tv_sec = duration_cast<seconds>(since).count();
  spec.it_value.tv_nsec = static_cast<long>(duration_cast<nanoseconds>(since % seconds{1}).count());
  // A zero expiry disarms a timerfd: a moment at or before the epoch means "now".
  if (spec.it_value.tv_sec <= 0) spec.it_value = {0, 1};
  timerfd_settime(fd_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &spec, nullptr);
}

gboolean MidnightTimer::onReadable(gint fd, GIOCondition, gpointer self) noexcept {
  try {
    std::uint64_t expirations = 0;
    // ECANCELED: the clock was set; the timer is disarmed until it is set again, as it is now.
    if (read(fd, &expirations, sizeof expirations) < 0 && errno != ECANCELED) return G_SOURCE_CONTINUE;
    static_cast<MidnightTimer*>(self)->onWake_();
  } catch (const std::exception& error) {
    std::cerr << "olvero-widgets: sync: " << error.what() << '\n';
  }
  return G_SOURCE_CONTINUE;
}

}  // namespace olvero
