#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "payloads/WidgetRemindersPayload.h"
#include "payloads/WidgetSuggestionsPayload.h"
#include "platform/defaults/DefaultsLocation.h"

namespace olvero {

// The keys of the two documents in the application-group suite. Each holds a byte blob.
inline constexpr std::string_view kRemindersPayloadKey = "widget_reminders_data";
inline constexpr std::string_view kSuggestionsPayloadKey = "widget_suggestions_data";

// The document under its key in the shared suite, read afresh on every call: a new handle
// on the suite and a new decoder each time, nothing kept, so calls may overlap on any
// threads. Every failure (no suite, no key, a text instead of a blob, a document that does
// not decode) is nothing, without a message: the widget shows its empty state. Each reader
// touches its own key only.
std::optional<WidgetRemindersPayload> loadRemindersPayload(const DefaultsLocation& location);
std::optional<WidgetSuggestionsPayload> loadSuggestionsPayload(const DefaultsLocation& location);

// The same reads for a provider, which keeps only what its entry shows: each item goes to
// `each` as it is read, none is kept in the payload, and a large document is parsed in pieces.
// Every item is still checked: a document that fails yields nothing, though `each` may have
// seen some of its items by then.
std::optional<WidgetRemindersPayload> loadRemindersPayload(const DefaultsLocation& location,
                                                           const std::function<void(const WidgetReminderItem&)>& each);
std::optional<WidgetSuggestionsPayload> loadSuggestionsPayload(
    const DefaultsLocation& location, const std::function<void(const WidgetSuggestionItem&)>& each);

}  // namespace olvero
