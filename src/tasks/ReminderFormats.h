#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace olvero {

// How the user's locale writes the two texts a reminder shows: a time of day ("9:00 AM",
// "09:00") and a date without its year ("Dec 15", "15. Dez."). Injected, so that what the
// document holds is decided without a locale library.
struct ReminderFormats {
  std::function<std::string(std::chrono::hh_mm_ss<std::chrono::seconds>)> shortTime;
  std::function<std::string(std::chrono::year_month_day)> shortDate;
};

}  // namespace olvero
