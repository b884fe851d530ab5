#include "suggestions/SuggestionsProvider.h"

#include "payloads/PayloadStore.h"
#include "payloads/SizeLimit.h"

namespace olvero {
namespace {

constexpr std::chrono::seconds kHalfHour{1800};
// The placeholder promises more than it lists, as a live header count would.
constexpr std::int64_t kPlaceholderTotal = 5;

}  // namespace

const std::vector<WidgetSuggestionItem>& sampleSuggestions() {
  static const std::vector<WidgetSuggestionItem> samples = {
      {"1", "Morning meeting notes", "CA8FA5", "Review", "Send follow-up email", "007AFF", "active"},
      {"2", "Project plan discussion", "4A90D9", "Review", "Update timeline", "007AFF", "active"},
      {"3", "Design review", "D9A04A", "Review", "Share feedback", "007AFF", "active"},
  };
  return samples;
}

namespace {

// One suggestion of the document, in order, into the entry: the first `limit` active ones
// are kept.
void take(SuggestionsEntry& entry, const WidgetSuggestionItem& item, std::size_t limit) {
  if (entry.suggestions.size() < limit && item.status == kActiveStatus) entry.suggestions.push_back(item);
}

}  // namespace

SuggestionsEntry suggestionsEntry(const std::optional<WidgetSuggestionsPayload>& payload, WidgetFamily family,
                                  Date now) {
  SuggestionsEntry entry{.date = now};
  if (!payload) return entry;
  const std::size_t limit = sizeLimit(family);
  for (const WidgetSuggestionItem& item : payload->suggestions) take(entry, item, limit);
  entry.total = payload->total;
  return entry;
}

Date suggestionsReloadDate(Date now) { return addingTimeInterval(now, kHalfHour); }

SuggestionsEntry SuggestionsProvider::placeholder(const TimelineProviderContext& context) const {
  return {.date = context.now(), .suggestions = sampleSuggestions(), .total = kPlaceholderTotal, .isPlaceholder = true};
}

SuggestionsEntry SuggestionsProvider::makeEntry(const TimelineProviderContext& context) const {
  // The entry is made as the document is read, by the rules of suggestionsEntry: only the
  // suggestions it shows are kept, whatever the document's length.
  SuggestionsEntry entry;
  const std::size_t limit = sizeLimit(context.family);
  const auto payload =
      loadSuggestionsPayload(context.defaults, [&](const WidgetSuggestionItem& item) { take(entry, item, limit); });
  if (payload) {
    entry.total = payload->total;
  } else {
    entry = SuggestionsEntry{};
  }
  entry.date = context.now();
  return entry;
}

void SuggestionsProvider::getSnapshot(const TimelineProviderContext& context,
                                      const std::function<void(Entry)>& completion) const {
  completion(makeEntry(context));
}

void SuggestionsProvider::getTimeline(const TimelineProviderContext& context,
                                      const std::function<void(Timeline<Entry>)>& completion) const {
  Entry entry = makeEntry(context);
  const Date reload = suggestionsReloadDate(entry.date);
  completion(Timeline<Entry>{.entries = {std::move(entry)}, .policy = TimelineReloadPolicy::after(reload)});
}

}  // namespace olvero
