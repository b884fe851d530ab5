#include "suggestions/SuggestionsEntryJson.h"

#include "payloads/WidgetSuggestionItemJson.h"

namespace olvero {

nlohmann::ordered_json toJson(const SuggestionsEntry& entry) {
  nlohmann::ordered_json suggestions = nlohmann::ordered_json::array();
  for (const WidgetSuggestionItem& item : entry.suggestions) suggestions.push_back(suggestionItemToJson(item));
  return {{"date", formatUtc(entry.date)},
          {"suggestions", std::move(suggestions)},
          {"total", entry.total},
          {"isPlaceholder", entry.isPlaceholder}};
}

}  // namespace olvero
