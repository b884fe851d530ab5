#include "tasks/UserZone.h"

#include <date/tz.h>

#include <stdexcept>

#include "platform/dates/Calendar.h"

namespace olvero {

std::optional<UserZone> UserZone::named(std::string_view name) {
  // The database's own lookup reads any path it is given; the name is checked first.
  if (!isKnownTimeZone(name)) return std::nullopt;
  try {
    return UserZone(date::locate_zone(name));
  } catch (const std::runtime_error&) {
    return std::nullopt;
  }
}

UserZone UserZone::system() {
  if (const auto name = systemTimeZoneName()) {
    if (auto zone = named(*name)) return *zone;
  }
  return *named("UTC");
}

std::string_view UserZone::name() const { return zone_->name(); }

std::chrono::local_seconds UserZone::localTime(std::chrono::sys_seconds instant) const {
  const auto local = zone_->to_local(date::sys_seconds{instant.time_since_epoch()});
  return std::chrono::local_seconds{local.time_since_epoch()};
}

std::chrono::sys_seconds UserZone::instant(std::chrono::local_seconds time) const {
  const date::local_seconds local{time.time_since_epoch()};
  const date::local_info info = zone_->get_info(local);
  // In a gap `first` is the offset before the change; in an overlap, the earlier instant.
  return std::chrono::sys_seconds{local.time_since_epoch() - info.first.offset};
}

}  // namespace olvero
