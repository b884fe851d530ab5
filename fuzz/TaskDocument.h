#pragma once

// What the task readers' fuzz targets share: the day's reminders document made from one
// source's tasks as `sync` makes it, and the check that the widget reads it back as written.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "payloads/WidgetRemindersPayloadJson.h"
#include "platform/dates/Date.h"
#include "tasks/ReminderFormats.h"
#include "tasks/RemindersDocument.h"
#include "tasks/UserZone.h"

namespace olvero {

// The tests' moment and zone: noon in Paris on 17 December 2026, so that a finding replays the
// same way.
inline Date taskFuzzingNow() {
  using namespace std::chrono;
  return Date{sys_days{2026y / 12 / 17} + 11h};
}
inline const UserZone& taskFuzzingZone() {
  static const UserZone zone = *UserZone::named("Europe/Paris");
  return zone;
}

// Plain formats, without the locale library: what the document's times say is not fuzzed here.
inline const ReminderFormats& plainReminderFormats() {
  static const ReminderFormats formats{
      [](std::chrono::hh_mm_ss<std::chrono::seconds> time) {
        char text[16];
        std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(time.hours().count()),
                      static_cast<int>(time.minutes().count()));
        return std::string(text);
      },
      [](std::chrono::year_month_day day) {
        char text[16];
        std::snprintf(text, sizeof text, "%u/%u", static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
        return std::string(text);
      }};
  return formats;
}

[[noreturn]] inline void documentFault(const char* what, const std::string& written) {
  std::fprintf(stderr, "%s:\n%s\n", what, written.c_str());
  std::abort();
}

// The document `sync` writes for `tasks` read from a source named "S", undated tasks shown too:
// it must be written (an exception ends the run), read back by the widget as written, and hold
// each task once under an id of its source.
inline void checkRemindersDocument(std::vector<Task> tasks) {
  const std::vector<SourceTasks> sources = {{.name = "S", .includeUndated = true, .tasks = std::move(tasks)}};
  const WidgetRemindersPayload document =
      remindersDocument(sources, taskFuzzingZone(), taskFuzzingNow(), plainReminderFormats());
  const std::string written = encodeRemindersPayload(document);
  const auto read = decodeRemindersPayload(JsonInput(written));
  if (!read || !(read.value() == document)) documentFault("the widget reads the document otherwise", written);
  if (document.total != static_cast<std::int64_t>(document.reminders.size())) {
    documentFault("the total is not the number of reminders", written);
  }
  std::set<std::string> ids;
  for (const WidgetReminderItem& item : document.reminders) {
    if (!item.id.starts_with("S:") || !ids.insert(item.id).second)
      documentFault("an id twice or of no source", written);
  }
}

}  // namespace olvero
