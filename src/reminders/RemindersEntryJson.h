#pragma once

#include <nlohmann/json.hpp>

#include "reminders/RemindersEntry.h"

namespace olvero {

// {"date": "2026-03-29T21:40:00Z", "reminders": [...], "total": 3, "isPlaceholder": false},
// the items in their payload form.
nlohmann::ordered_json toJson(const RemindersEntry& entry);

}  // namespace olvero
