/*
 * Places a task's due date on the user's calendar by visiting its variant. Date-only due dates
 * keep their day. Timed ones become an instant that is then read back as wall-clock time in the
 * user's zone.
 */
#include "tasks/DuePlacement.h"

namespace olvero {

DuePlacement placeDue(const TaskDue& due, const UserZone& zone, NamedZones* named) {
  using namespace std::chrono;
  struct Placer {
    const UserZone& zone;
    NamedZones* named;
    std::optional<UserZone> lookUp(const std::string& name) const {
      if (named == nullptr) return UserZone::named(name);
      auto found = named->find(name);
      // A failed lookup is cached too, so a name missing from the database is tried once per map.
      if (found == named->end()) found = named->emplace(name, UserZone::named(name)).first;
      return found->second;
    }
    DuePlacement atInstant(sys_seconds instant) const {
      const local_seconds local = zone.localTime(instant);
      // The calendar day is the local time floored to whole days.
      return {year_month_day{floor<days>(local)}, instant, local};
    }
    DuePlacement operator()(const DateOnlyDue& due) const { return {due.day, std::nullopt, local_days{due.day}}; }
    DuePlacement operator()(const ZonedDue& due) const {
      if (const auto other = lookUp(due.zone)) return atInstant(other->instant(due.time));
      return (*this)(FloatingDue{due.time});
    }
    DuePlacement operator()(const FloatingDue& due) const { return atInstant(zone.instant(due.time)); }
    DuePlacement operator()(const InstantDue& due) const { return atInstant(due.time); }
  };
  return std::visit(Placer{zone, named}, due);
}

}  // namespace olvero
