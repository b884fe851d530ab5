#pragma once

#include <cstdint>
#include <vector>

#include "payloads/WidgetSuggestionItem.h"

namespace olvero {

// The document under "widget_suggestions_data". Its `total` is shown as it is.
struct WidgetSuggestionsPayload {
  std::vector<WidgetSuggestionItem> suggestions{};
  std::int64_t total = 0;

  bool operator==(const WidgetSuggestionsPayload&) const = default;
};

}  // namespace olvero
