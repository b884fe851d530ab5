/*
 * Converts a suggestions entry to and from JSON through the shared list-entry helpers. The list
 * sits under the "suggestions" key, and each item goes through the suggestion item codec.
 */
#include "suggestions/SuggestionsEntryJson.h"

#include "payloads/ListEntryJson.h"
#include "payloads/WidgetSuggestionItemJson.h"

namespace olvero {

nlohmann::ordered_json toJson(const SuggestionsEntry& entry) {
  return listEntryToJson(entry, "suggestions", &SuggestionsEntry::suggestions, suggestionItemToJson);
}

DecodeResult<SuggestionsEntry> decodeEntry(JsonInput json, std::type_identity<SuggestionsEntry>) {
  return listEntryFromJson(json, "suggestions", &SuggestionsEntry::suggestions, decodeSuggestionItem);
}

}  // namespace olvero
