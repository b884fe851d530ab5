#pragma once

#include <nlohmann/json.hpp>

#include "suggestions/SuggestionsEntry.h"

namespace olvero {

// {"date": "2026-03-29T21:40:00Z", "suggestions": [...], "total": 5, "isPlaceholder": false},
// the items in their payload form.
nlohmann::ordered_json toJson(const SuggestionsEntry& entry);

}  // namespace olvero
