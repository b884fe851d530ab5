#pragma once

#include <string_view>
#include <vector>

#include "extension/OlveroWidgetsBundle.h"
#include "payloads/WidgetRemindersPayloadJson.h"
#include "payloads/WidgetSuggestionsPayloadJson.h"
#include "platform/dates/Date.h"
#include "platform/widgets/AnyEntry.h"
#include "reminders/RemindersProvider.h"
#include "suggestions/SuggestionsProvider.h"

namespace olvero {

// The bundle's widgets, made once: the host holds its configurations for the life of the process.
inline const std::vector<WidgetConfiguration>& bundleWidgets() {
  static const std::vector<WidgetConfiguration> widgets = OlveroWidgetsBundle{}.body();
  return widgets;
}

// A fixed moment, so that a finding replays the same way.
inline Date fuzzingNow() { return *parseRfc3339("2026-03-29T21:40:00Z"); }

// The entry the widget at `widgetIndex` in the bundle (reminders, then suggestions) makes of
// `bytes` stored as its document, as its provider makes it: a document that does not decode is
// no payload, and the empty entry.
inline AnyEntry storedDocumentEntry(std::size_t widgetIndex, std::string_view bytes, WidgetFamily family) {
  if (widgetIndex == 0) {
    return AnyEntry(remindersEntry(decodeRemindersPayload(JsonInput(bytes)).toOptional(), family, fuzzingNow()));
  }
  return AnyEntry(suggestionsEntry(decodeSuggestionsPayload(JsonInput(bytes)).toOptional(), family, fuzzingNow()));
}

inline constexpr ColorScheme kAllColorSchemes[] = {ColorScheme::light, ColorScheme::dark};

}  // namespace olvero
