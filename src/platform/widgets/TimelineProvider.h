#pragma once

#include <concepts>
#include <functional>

#include "platform/widgets/Timeline.h"
#include "platform/widgets/TimelineProviderContext.h"

namespace olvero {

// What the host asks of a widget's provider. The placeholder comes back at once; a snapshot
// or a timeline goes to the completion, which is called exactly once before returning.
template <class P>
concept TimelineProvider = std::copyable<P> && TimelineEntry<typename P::Entry> &&
    requires(const P provider, const TimelineProviderContext& context,
             const std::function<void(typename P::Entry)>& onEntry,
             const std::function<void(Timeline<typename P::Entry>)>& onTimeline) {
  { provider.placeholder(context) } -> std::same_as<typename P::Entry>;
  provider.getSnapshot(context, onEntry);
  provider.getTimeline(context, onTimeline);
};

}  // namespace olvero
