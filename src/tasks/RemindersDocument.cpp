#include "tasks/RemindersDocument.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>
#include <tuple>

#include "platform/text/WellFormedText.h"
#include "tasks/DuePlacement.h"

namespace olvero {
namespace {

using namespace std::chrono;

struct Candidate {
  std::optional<DuePlacement> due;
  int priority;  // 1..9, 10 for none
  std::string title;
  std::string id;

  auto key() const {
    // Undated after every dated task; a day's date-only tasks after its timed ones.
    const bool undated = !due;
    const year_month_day day = due ? due->day : year_month_day{};
    const bool dateOnly = due && !due->instant;
    const sys_seconds instant = due && due->instant ? *due->instant : sys_seconds{};
    return std::tuple<bool, year_month_day, bool, sys_seconds, int, const std::string&, const std::string&>(
        undated, day, dateOnly, instant, priority, title, id);
  }
};

std::string trimmed(std::string_view text) {
  constexpr std::string_view space = " \t\r\n\f\v";
  const auto first = text.find_first_not_of(space);
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(space) - first + 1));
}

// Sources give what their files hold, which need not be UTF-8 (a todo.txt saved in Latin-1, a
// UID of arbitrary bytes): the document holds text, repaired as the widget would read it.
std::string taskId(const SourceTasks& source, const Task& task) {
  std::string id = source.name + ":" + task.uid;
  if (!task.instance.empty()) id += "+" + task.instance;
  return wellFormedText(id);
}

}  // namespace

year_month_day localDay(Date now, const UserZone& zone) {
  return year_month_day{floor<days>(zone.localTime(floor<seconds>(now)))};
}

WidgetRemindersPayload remindersDocument(const std::vector<SourceTasks>& sources, const UserZone& zone, Date now,
                                         const ReminderFormats& formats) {
  const year_month_day today = localDay(now, zone);
  std::vector<Candidate> candidates;
  std::set<std::string> ids;
  NamedZones zones;
  for (const SourceTasks& source : sources) {
    for (const Task& task : source.tasks) {
      if (!task.isOpen) continue;
      std::optional<DuePlacement> due;
      if (task.due) {
        due = placeDue(*task.due, zone, &zones);
        if (due->day > today) continue;
      } else if (!source.includeUndated) {
        continue;
      }
      std::string id = taskId(source, task);
      if (!ids.insert(id).second) continue;
      candidates.push_back({due, task.priority.value_or(10), wellFormedText(trimmed(task.summary)), std::move(id)});
    }
  }
  std::sort(candidates.begin(), candidates.end(),
            [](const Candidate& a, const Candidate& b) { return a.key() < b.key(); });

  WidgetRemindersPayload document;
  document.reminders.reserve(candidates.size());
  // Many tasks share a day or a time, and the locale's formatting is the costly part of an item:
  // each distinct one is formatted once, and the list being sorted, it is the one just before.
  std::optional<year_month_day> lastDay;
  std::optional<seconds> lastTime;
  std::string lastDayText;
  std::string lastTimeText;
  for (Candidate& candidate : candidates) {
    WidgetReminderItem item{.id = std::move(candidate.id), .title = std::move(candidate.title)};
    if (candidate.due && candidate.due->day < today) {
      if (lastDay != candidate.due->day) lastDayText = formats.shortDate(candidate.due->day);
      lastDay = candidate.due->day;
      item.reminderTime = lastDayText;
    } else if (candidate.due && candidate.due->instant) {
      const local_seconds time = candidate.due->localTime;
      const seconds clock = time - floor<days>(time);
      if (lastTime != clock) lastTimeText = formats.shortTime(hh_mm_ss<seconds>{clock});
      lastTime = clock;
      item.reminderTime = lastTimeText;
    }
    document.reminders.push_back(std::move(item));
  }
  document.total = static_cast<std::int64_t>(document.reminders.size());
  char date[16];
  std::snprintf(date, sizeof date, "%04d-%02u-%02u", static_cast<int>(today.year()),
                static_cast<unsigned>(today.month()), static_cast<unsigned>(today.day()));
  document.date = date;
  return document;
}

}  // namespace olvero
