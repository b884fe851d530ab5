#pragma once

#include <nlohmann/json.hpp>
#include <type_traits>

#include "platform/json/DecodeResult.h"
#include "platform/json/JsonDecoder.h"
#include "reminders/RemindersEntry.h"

namespace olvero {

// {"date": "2026-03-29T21:40:00Z", "reminders": [...], "total": 3, "isPlaceholder": false},
// the items in their payload form.
nlohmann::ordered_json toJson(const RemindersEntry& entry);

// An entry in that form, as a user hands one to the host; the date is RFC 3339.
DecodeResult<RemindersEntry> decodeEntry(JsonInput json, std::type_identity<RemindersEntry>);

}  // namespace olvero
