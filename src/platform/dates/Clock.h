#pragma once

#include <functional>

#include "platform/dates/Date.h"

namespace olvero {

// Where "now" comes from. The host passes the system clock or a fixed time.
using Clock = std::function<Date()>;

Clock systemClock();
Clock fixedClock(Date date);

}  // namespace olvero
