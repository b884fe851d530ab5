/*
 * Turns the VTODOs of one iCalendar text into tasks with libical. readIcsCalendar checks that the
 * text ends with END:VCALENDAR, parses it, and hands the root to a Reader. The Reader files VTODOs
 * by UID into series masters and RECURRENCE-ID overrides. It gives a plain task as it is, a
 * recurring master as at most its one instance due on the user's day, and an override without a
 * master as a task of its own. The Reader's `read` gathers tasks and errors. Its `steps` counts
 * recurrence iterations across every series of the file.
 */
#include "tasks/IcsCalendar.h"

#include <libical/ical.h>

#include <algorithm>
#include <map>
#include <memory>

#include "tasks/DuePlacement.h"

namespace olvero {
namespace {

using namespace std::chrono;

// Component owns only the parsed root; every icalcomponent pointer the Reader holds points into
// that tree and is valid only while the root lives.
struct ComponentDeleter {
  void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentDeleter>;

// Frees a rule's iterator when its loop ends, also on the `continue` after a failed creation and
// on each `break`.
struct IteratorDeleter {
  void operator()(icalrecur_iterator* iterator) const { icalrecur_iterator_free(iterator); }
};

// Drops trailing CR, LF and spaces, then compares the last 13 characters with END:VCALENDAR,
// upper-casing ASCII letters of the text. "...end:vcalendar\r\n" passes; a file cut off mid-write
// does not.
bool isWholeCalendar(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.remove_suffix(1);
  constexpr std::string_view end = "END:VCALENDAR";
  if (text.size() < end.size()) return false;
  const std::string_view last = text.substr(text.size() - end.size());
  return std::equal(last.begin(), last.end(), end.begin(),
                    [](char a, char b) { return (a >= 'a' && a <= 'z' ? a - 32 : a) == b; });
}

// Returns libical's own parameter string, or nullptr when the property has no TZID.
const char* tzidOf(icalproperty* property) {
  icalparameter* parameter = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER);
  return parameter ? icalparameter_get_tzid(parameter) : nullptr;
}

// A time of the file as a due date. `tzid` is the TZID its property names, if any.
std::optional<TaskDue> dueOf(icaltimetype time, const char* tzid, icalcomponent* calendar) {
  // Null or invalid times give no due date rather than an error.
  if (icaltime_is_null_time(time) || !icaltime_is_valid_time(time)) return std::nullopt;
  const year_month_day day{year{time.year}, month{static_cast<unsigned>(time.month)},
                           std::chrono::day{static_cast<unsigned>(time.day)}};
  // Catches field combinations the calendar has no day for, such as month 2 and day 30.
  if (!day.ok()) return std::nullopt;
  // A DATE value ignores its time fields and becomes date-only.
  if (time.is_date) return DateOnlyDue{day};
  const auto clock = hours{time.hour} + minutes{time.minute} + seconds{time.second};
  // For example 20261217T090000Z becomes the instant 2026-12-17 09:00 UTC.
  if (icaltime_is_utc(time)) return InstantDue{sys_days{day} + clock};
  if (tzid != nullptr) {
    // Only a zone the file itself defines in a VTIMEZONE is found here; any other TZID keeps its
    // name for later placement.
    if (icaltimezone* zone = icalcomponent_get_timezone(calendar, tzid)) {
      return InstantDue{sys_seconds{seconds{icaltime_as_timet_with_zone(time, zone)}}};
    }
    return ZonedDue{local_days{day} + clock, tzid};
  }
  return FloatingDue{local_days{day} + clock};
}

// The property's time as written, without its zone: utc times keep their Z.
icaltimetype propertyTime(icalproperty* property) {
  icaltimetype time = icalvalue_get_datetime(icalproperty_get_value(property));
  // Clearing the zone leaves the TZID parameter, read separately, as the only thing that places a
  // local time, and makes instanceText give the plain local form.
  if (!icaltime_is_utc(time)) time.zone = nullptr;
  return time;
}

// "20261217T090000", "20261217T090000Z", "20261217": a recurrence instance, for its id.
std::string instanceText(icaltimetype time) {
  const char* text = icaltime_as_ical_string(time);
  // An empty text here matches no EXDATE and no override key.
  return text ? text : "";
}

// A task is closed by STATUS COMPLETED or CANCELLED, by any COMPLETED property, or by
// PERCENT-COMPLETE of 100 or more.
bool isOpen(icalcomponent* todo) {
  const icalproperty_status status = icalcomponent_get_status(todo);
  if (status == ICAL_STATUS_COMPLETED || status == ICAL_STATUS_CANCELLED) return false;
  if (icalcomponent_get_first_property(todo, ICAL_COMPLETED_PROPERTY) != nullptr) return false;
  if (icalproperty* percent = icalcomponent_get_first_property(todo, ICAL_PERCENTCOMPLETE_PROPERTY)) {
    if (icalproperty_get_percentcomplete(percent) >= 100) return false;
  }
  return true;
}

// `calendar` is the borrowed root, also used to look up VTIMEZONEs; `today` is the user's local
// day; `steps` is shared by all recurring tasks of the file.
struct Reader {
  icalcomponent* calendar;
  const UserZone& zone;
  year_month_day today;
  SourceRead read;
  std::size_t steps = 0;

  std::optional<TaskDue> timeOf(icalcomponent* todo, icalproperty_kind kind) const {
    icalproperty* property = icalcomponent_get_first_property(todo, kind);
    if (property == nullptr) return std::nullopt;
    return dueOf(propertyTime(property), tzidOf(property), calendar);
  }

  Task taskOf(icalcomponent* todo, std::string uid) const {
    Task task{.uid = std::move(uid)};
    const char* summary = icalcomponent_get_summary(todo);
    task.summary = summary ? summary : "";
    task.due = timeOf(todo, ICAL_DUE_PROPERTY);
    if (icalproperty* priority = icalcomponent_get_first_property(todo, ICAL_PRIORITY_PROPERTY)) {
      // PRIORITY 0 or any value outside 1..9 leaves the task without a priority.
      if (const int value = icalproperty_get_priority(priority); value >= 1 && value <= 9) task.priority = value;
    }
    task.isOpen = isOpen(todo);
    return task;
  }

  year_month_day dayOf(const TaskDue& due) const { return placeDue(due, zone).day; }

  // The instance of a recurring task due on the user's day, if one is.
  std::optional<Task> todaysInstance(icalcomponent* master, const std::string& uid,
                                     const std::map<std::string, icalcomponent*>& overrides) {
    // A series is anchored at DTSTART, or at DUE when it has no start.
    icalproperty* anchorProperty = icalcomponent_get_first_property(master, ICAL_DTSTART_PROPERTY);
    if (anchorProperty == nullptr) anchorProperty = icalcomponent_get_first_property(master, ICAL_DUE_PROPERTY);
    if (anchorProperty == nullptr) {
      read.errors.push_back("task " + uid + ": a recurrence without DTSTART or DUE is skipped");
      return std::nullopt;
    }
    const icaltimetype anchor = propertyTime(anchorProperty);
    const char* tzid = tzidOf(anchorProperty);
    // Each instance is due as long after its start as the series' first one.
    int dueOffset = 0;
    if (icalproperty* due = icalcomponent_get_first_property(master, ICAL_DUE_PROPERTY);
        due != anchorProperty && due != nullptr) {
      // The offset is in seconds. With DTSTART 09:00 and DUE 17:00 it is 28800, so each instance
      // is due at 17:00 of its start's day. When the anchor is DUE itself, the offset stays 0.
      dueOffset = icaldurationtype_as_int(icaltime_subtract(propertyTime(due), anchor));
    }
    const Task series = taskOf(master, uid);
    // A closed series gives no instance, whatever its overrides say.
    if (!series.isOpen) return std::nullopt;

    std::vector<icaltimetype> starts;
    // Starts whose instance is due after the user's day end the series' search.
    auto dueOfStart = [&](icaltimetype start) {
      return dueOf(icaltime_add(start, icaldurationtype_from_int(dueOffset)), tzid, calendar);
    };
    // Returns false only for a start whose instance falls after today, which stops that rule's
    // iteration. A start without a usable due date is passed over, and the iteration goes on.
    auto consider = [&](icaltimetype start) {
      const auto due = dueOfStart(start);
      if (!due) return true;
      const year_month_day day = dayOf(*due);
      if (day > today) return false;
      if (day == today) starts.push_back(start);
      return true;
    };
    consider(anchor);
    for (icalproperty* rule = icalcomponent_get_first_property(master, ICAL_RRULE_PROPERTY); rule != nullptr;
         rule = icalcomponent_get_next_property(master, ICAL_RRULE_PROPERTY)) {
      const icalrecurrencetype recurrence = icalproperty_get_rrule(rule);
      // The rule is reported and skipped; the other rules and RDATEs still count.
      if (recurrence.freq == ICAL_NO_RECURRENCE) {
        read.errors.push_back("task " + uid + ": RRULE is not a recurrence rule");
        continue;
      }
      std::unique_ptr<icalrecur_iterator, IteratorDeleter> iterator(icalrecur_iterator_new(recurrence, anchor));
      if (!iterator) {
        read.errors.push_back("task " + uid + ": RRULE cannot be expanded");
        continue;
      }
      // Without COUNT the iterator can jump to two days before the user's day, which keeps a
      // rule of every minute since 1970 as cheap as a daily one.
      if (recurrence.count == 0) {
        icaltimetype jump = anchor;
        // With today 2026-12-17 and a due offset of 3 days, the jump goes to 2026-12-12 at 00:00.
        // A negative offset moves it back no further.
        const year_month_day from{sys_days{today} - days{2} - days{std::max(dueOffset, 0) / 86'400}};
        jump.year = static_cast<int>(from.year());
        jump.month = static_cast<int>(static_cast<unsigned>(from.month()));
        jump.day = static_cast<int>(static_cast<unsigned>(from.day()));
        jump.hour = jump.minute = jump.second = 0;
        // The start is only moved forward, never before the anchor.
        if (icaltime_compare(jump, anchor) > 0) icalrecur_iterator_set_start(iterator.get(), jump);
      }
      for (icaltimetype start = icalrecur_iterator_next(iterator.get()); !icaltime_is_null_time(start);
           start = icalrecur_iterator_next(iterator.get())) {
        // The count is shared, so once it passes the limit, each later rule of any task stops on
        // its first step with its own error.
        if (++steps > kMostRecurrenceSteps) {
          read.errors.push_back("task " + uid + ": the recurrence was cut after " +
                                std::to_string(kMostRecurrenceSteps) + " steps");
          break;
        }
        if (!consider(start)) break;
      }
    }
    for (icalproperty* rdate = icalcomponent_get_first_property(master, ICAL_RDATE_PROPERTY); rdate != nullptr;
         rdate = icalcomponent_get_next_property(master, ICAL_RDATE_PROPERTY)) {
      // RDATE values are placed with the anchor's TZID, since dueOfStart uses it; an RDATE giving
      // only a period with a null time is skipped.
      icaltimetype start = icalproperty_get_rdate(rdate).time;
      if (!icaltime_is_utc(start)) start.zone = nullptr;
      if (!icaltime_is_null_time(start)) consider(start);
    }
    std::vector<std::string> excluded;
    for (icalproperty* exdate = icalcomponent_get_first_property(master, ICAL_EXDATE_PROPERTY); exdate != nullptr;
         exdate = icalcomponent_get_next_property(master, ICAL_EXDATE_PROPERTY)) {
      // Exclusions match by text, so an EXDATE cancels a start only when written in the same form:
      // a DATE does not match a DATE-TIME.
      excluded.push_back(instanceText(propertyTime(exdate)));
    }

    // Today's instances, overridden ones as their override says, the first open one by time.
    std::vector<Task> instances;
    for (const icaltimetype start : starts) {
      std::string text = instanceText(start);
      if (std::find(excluded.begin(), excluded.end(), text) != excluded.end()) continue;
      if (overrides.contains(text)) continue;  // given by its override below
      Task instance = series;
      instance.instance = text;
      instance.due = dueOfStart(start);
      instances.push_back(std::move(instance));
    }
    // An override counts if its own DUE falls today, even when it moved its instance away from the
    // day its RECURRENCE-ID names. An override without DUE is not shown.
    for (const auto& [text, component] : overrides) {
      Task instance = taskOf(component, uid);
      instance.instance = text;
      if (instance.due && dayOf(*instance.due) == today) instances.push_back(std::move(instance));
    }
    std::optional<Task> first;
    for (Task& instance : instances) {
      if (!instance.isOpen) continue;
      const auto at = placeDue(*instance.due, zone);
      // Earliest instant first. Instances without an instant, such as date-only ones, sort last
      // through sys_seconds::max(), and ties go to the smaller instance text.
      if (!first ||
          std::make_pair(at.instant.value_or(sys_seconds::max()), instance.instance) <
              std::make_pair(placeDue(*first->due, zone).instant.value_or(sys_seconds::max()), first->instance)) {
        first = std::move(instance);
      }
    }
    return first;
  }

  void readAll() {
    std::vector<icalcomponent*> todos;
    for (icalcomponent* todo = icalcomponent_get_first_component(calendar, ICAL_VTODO_COMPONENT); todo != nullptr;
         todo = icalcomponent_get_next_component(calendar, ICAL_VTODO_COMPONENT)) {
      todos.push_back(todo);
    }
    // Over the limit, the file gives no tasks at all, only this error.
    if (todos.size() > kMostTasks) {
      read.errors.push_back("more than " + std::to_string(kMostTasks) + " tasks: not read");
      return;
    }
    // Overrides of recurring tasks, by UID and the instance they replace.
    std::map<std::string, std::map<std::string, icalcomponent*>> overrides;
    std::map<std::string, icalcomponent*> masters;
    for (icalcomponent* todo : todos) {
      const char* uid = icalcomponent_get_uid(todo);
      if (uid == nullptr || *uid == '\0') {
        read.errors.push_back("a task without UID is skipped");
        continue;
      }
      if (icalproperty* id = icalcomponent_get_first_property(todo, ICAL_RECURRENCEID_PROPERTY)) {
        // A later override of the same UID and instance replaces an earlier one.
        overrides[uid][instanceText(propertyTime(id))] = todo;
      } else {
        // emplace keeps the first master of a UID; later VTODOs with the same UID and no
        // RECURRENCE-ID are passed over below.
        masters.emplace(uid, todo);
      }
    }
    for (icalcomponent* todo : todos) {
      const char* uid = icalcomponent_get_uid(todo);
      // masters[uid] inserts a null entry for a UID that has only overrides; such a VTODO fails
      // the comparison and is skipped.
      if (uid == nullptr || *uid == '\0' || masters[uid] != todo) continue;
      const bool recurs = icalcomponent_get_first_property(todo, ICAL_RRULE_PROPERTY) != nullptr ||
                          icalcomponent_get_first_property(todo, ICAL_RDATE_PROPERTY) != nullptr;
      if (!recurs) {
        read.tasks.push_back(taskOf(todo, uid));
      } else if (auto instance = todaysInstance(todo, uid, overrides[uid])) {
        read.tasks.push_back(std::move(*instance));
      }
    }
    // Overrides whose series is not in the file stand as tasks of their own.
    for (const auto& [uid, instances] : overrides) {
      // A null entry, left by the lookups above, means the UID has no master.
      if (masters.contains(uid) && masters[uid] != nullptr) continue;
      for (const auto& [text, component] : instances) {
        Task task = taskOf(component, uid);
        task.instance = text;
        read.tasks.push_back(std::move(task));
      }
    }
  }
};

}  // namespace

SourceRead readIcsCalendar(std::string_view text, const UserZone& zone, Date now) {
  if (!isWholeCalendar(text)) return {{}, {"not a whole iCalendar file (no END:VCALENDAR at its end)"}};
  // Makes libical report parse errors through its error state instead of aborting, so a malformed
  // file only fails to parse.
  icalerror_set_errors_are_fatal(0);
  // The parser needs a NUL-terminated string, which a string_view does not guarantee.
  const std::string terminated(text);
  Component root(icalparser_parse_string(terminated.c_str()));
  if (!root || icalcomponent_isa(root.get()) != ICAL_VCALENDAR_COMPONENT) {
    return {{}, {"not an iCalendar file (no VCALENDAR)"}};
  }
  // `today` is the local day of `now` in the user's zone, worked out the same way as localDay.
  Reader reader{root.get(), zone, year_month_day{floor<days>(zone.localTime(floor<seconds>(now)))}, {}};
  reader.readAll();
  return std::move(reader.read);
}

}  // namespace olvero
