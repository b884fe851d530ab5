#pragma once

#include <functional>
#include <optional>

#include "payloads/WidgetSuggestionsPayload.h"
#include "platform/widgets/Timeline.h"
#include "platform/widgets/TimelineProviderContext.h"
#include "suggestions/SuggestionsEntry.h"

namespace olvero {

// The suggestions widget's provider. It keeps nothing: every request reads the store afresh.
struct SuggestionsProvider {
  using Entry = SuggestionsEntry;

  Entry placeholder(const TimelineProviderContext& context) const;
  void getSnapshot(const TimelineProviderContext& context, const std::function<void(Entry)>& completion) const;
  void getTimeline(const TimelineProviderContext& context,
                   const std::function<void(Timeline<Entry>)>& completion) const;

  // The live entry for the context's size.
  Entry makeEntry(const TimelineProviderContext& context) const;
};

// The entry for a payload as read (nothing when there was none to read), at `now`.
SuggestionsEntry suggestionsEntry(const std::optional<WidgetSuggestionsPayload>& payload, WidgetFamily family,
                                  Date now);

// Only suggestions whose status is exactly this are shown.
inline constexpr std::string_view kActiveStatus = "active";

// When the host should ask again: every half hour, day or night.
Date suggestionsReloadDate(Date now);

const std::vector<WidgetSuggestionItem>& sampleSuggestions();

}  // namespace olvero
