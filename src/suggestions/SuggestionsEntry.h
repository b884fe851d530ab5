#pragma once

#include <cstdint>
#include <vector>

#include "payloads/WidgetSuggestionItem.h"
#include "platform/dates/Date.h"

namespace olvero {

// What the suggestions widget shows from `date` on: the active suggestions cut to the size's
// limit, and the payload's own total.
struct SuggestionsEntry {
  Date date{};
  std::vector<WidgetSuggestionItem> suggestions{};
  std::int64_t total = 0;  // as the payload says: not checked against the list
  bool isPlaceholder = false;

  bool operator==(const SuggestionsEntry&) const = default;
};

}  // namespace olvero
