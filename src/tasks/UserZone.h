#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace date {
class time_zone;
}

namespace olvero {

// A time zone from the system's zone database, for turning instants into the user's wall-clock
// time and back. A task list names zones of its own (a task due 23:30 in New York), and the
// user's zone decides which day that falls on, so zones are values here, not the process's TZ.
class UserZone {
 public:
  // None when the zone database has no zone of that name.
  static std::optional<UserZone> named(std::string_view name);
  // The system's zone (TZ, else /etc/localtime), UTC when it cannot be told.
  static UserZone system();

  std::string_view name() const;
  std::chrono::local_seconds localTime(std::chrono::sys_seconds instant) const;
  // The instant a wall-clock time names. A time the clock skips (the hour lost in spring) is
  // read with the offset in force before the change, so 02:30 on that day is 03:30; a time the
  // clock shows twice (the hour repeated in autumn) is the earlier of the two.
  std::chrono::sys_seconds instant(std::chrono::local_seconds time) const;

  bool operator==(const UserZone&) const = default;

 private:
  explicit UserZone(const date::time_zone* zone) : zone_(zone) {}
  const date::time_zone* zone_;
};

}  // namespace olvero
