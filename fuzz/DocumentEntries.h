#pragma once

#include <chrono>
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

// A fixed moment, so that a finding replays the same way: 2026-03-29T21:40:00Z, made without
// parsing text, which (a regular expression, some six thousand allocations under the
// sanitizers) cost more than all the rest of a view tree.
inline Date fuzzingNow() {
  using namespace std::chrono;
  return Date{sys_days{2026y / 3 / 29} + 21h + 40min};
}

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
