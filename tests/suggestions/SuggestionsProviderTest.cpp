/*
 * Tests the suggestions widget: the entry builder `suggestionsEntry`, the reload date, and the
 * provider's placeholder, snapshot and timeline read from a store of the test's own. Payloads come
 * from `payloadOf` and reach the provider through the fixture's `store`, which writes encoded
 * bytes into the app-group defaults. Checks compare ids taken out by `idsOf`, along with totals,
 * dates, placeholder flags and reload policies. Provider contexts run on a fixed clock at 10:00
 * Paris time unless a test passes another instant.
 */
#include <gmock/gmock.h>

#include "payloads/AppGroupSuite.h"
#include "payloads/PayloadStore.h"
#include "payloads/WidgetSuggestionsPayloadJson.h"
#include "platform/defaults/UserDefaults.h"
#include "suggestions/SuggestionsProvider.h"
#include "support/ProviderTest.h"

namespace olvero {
namespace {

using testing::at;
using ::testing::ElementsAreArray;

// Suggestions "1", "2", ... with the given statuses.
WidgetSuggestionsPayload payloadOf(std::vector<std::string> statuses, std::int64_t total) {
  // The total is kept exactly as given and is independent of the list's length, so cases can pass
  // totals above, below or under zero.
  WidgetSuggestionsPayload payload{.suggestions = {}, .total = total};
  for (std::size_t i = 0; i < statuses.size(); ++i) {
    // Ids are one-based positions: statuses {"done", "active"} give ids "1" and "2".
    payload.suggestions.push_back({.id = std::to_string(i + 1), .status = statuses[i]});
  }
  return payload;
}

std::vector<std::string> idsOf(const SuggestionsEntry& entry) {
  std::vector<std::string> ids;
  for (const auto& item : entry.suggestions) ids.push_back(item.id);
  return ids;
}

// Per the cases, only a status spelled exactly "active" survives, in list order. The list is then
// cut to 2 for small, 3 for medium and 6 for large. The entry's total is the payload's, unchanged.
// In "near misses dropped", only the fifth status passes, so the ids are {"5"}.
TEST(SuggestionsEntry, KeepsExactlyActiveOnesCutToTheSizeWithThePayloadsTotal) {
  const std::vector<std::string> sevenActive(7, "active");
  struct Case {
    std::string_view name;
    std::vector<std::string> statuses;
    std::int64_t payloadTotal;
    WidgetFamily family;
    std::vector<std::string> ids;
  };
  const Case cases[] = {
      {"small cut", sevenActive, 9, WidgetFamily::systemSmall, {"1", "2"}},
      {"medium cut", sevenActive, 9, WidgetFamily::systemMedium, {"1", "2", "3"}},
      {"large cut", sevenActive, 9, WidgetFamily::systemLarge, {"1", "2", "3", "4", "5", "6"}},
      {"near misses dropped",
       {"Active", "active ", " active", "inactive", "active", "ACTIVE", ""},
       3,
       WidgetFamily::systemLarge,
       {"5"}},
      {"total above the list", {"done", "active"}, 12, WidgetFamily::systemMedium, {"2"}},
      {"total zero with items",
       {"active", "active", "active", "active"},
       0,
       WidgetFamily::systemLarge,
       {"1", "2", "3", "4"}},
      {"negative total", {"active"}, -3, WidgetFamily::systemSmall, {"1"}},
      {"all inactive", {"done", "dismissed"}, 4, WidgetFamily::systemLarge, {}},
  };
  const Date now = at("2026-03-10T10:00:00Z");
  for (const Case& c : cases) {
    const SuggestionsEntry entry = suggestionsEntry(payloadOf(c.statuses, c.payloadTotal), c.family, now);
    // Streaming the case name labels any failure with the case that caused it.
    EXPECT_THAT(idsOf(entry), ElementsAreArray(c.ids)) << c.name;
    EXPECT_EQ(entry.total, c.payloadTotal) << c.name;
    EXPECT_EQ(entry.date, now) << c.name;
    EXPECT_FALSE(entry.isPlaceholder) << c.name;
  }
}

// Both instants fall shortly before midnight and map to exactly thirty minutes later on the next
// day.
TEST(SuggestionsReload, AlwaysHalfAnHourOnAcrossMidnight) {
  // This plain TEST runs without the fixture's SetUp, so it selects the zone itself; the ASSERT
  // ends the test if the zone cannot be set.
  ASSERT_TRUE(useTimeZone("Europe/Paris"));
  EXPECT_EQ(suggestionsReloadDate(at("2026-03-10T23:50:00+01:00")), at("2026-03-11T00:20:00+01:00"));
  EXPECT_EQ(suggestionsReloadDate(at("2026-10-25T23:40:00+01:00")), at("2026-10-26T00:10:00+01:00"));
}

class SuggestionsProviderTest : public testing::ProviderTest {
 protected:
  // `context` puts the store at the same file for every family, so the small family's defaults
  // location serves every context in the test.
  void store(std::string_view bytes) {
    DefaultsWriter::open(kAppGroupSuite, context(WidgetFamily::systemSmall).defaults)
        .setData(kSuggestionsPayloadKey, bytes);
  }
};

TEST_F(SuggestionsProviderTest, PlaceholderIsTheSampleList) {
  // The placeholder does not depend on the family: each one gets the same three sample items,
  // total 5, flagged as placeholder.
  for (const WidgetFamily family : kAllWidgetFamilies) {
    const SuggestionsEntry entry = SuggestionsProvider{}.placeholder(context(family));
    EXPECT_EQ(entry.suggestions, sampleSuggestions());
    EXPECT_EQ(entry.total, 5);
    EXPECT_TRUE(entry.isPlaceholder);
  }
  // The size is asserted first so that indexing [2] below stays in range.
  ASSERT_EQ(sampleSuggestions().size(), 3u);
  EXPECT_EQ(sampleSuggestions()[2],
            (WidgetSuggestionItem{"3", "Design review", "D9A04A", "Review", "Share feedback", "007AFF", "active"}));
}

TEST_F(SuggestionsProviderTest, SnapshotAndTimelineReadTheStoreAndNothingElse) {
  std::optional<SuggestionsEntry> snapshot;
  SuggestionsProvider{}.getSnapshot(context(WidgetFamily::systemLarge),
                                    [&](SuggestionsEntry e) { snapshot = std::move(e); });
  ASSERT_TRUE(snapshot);
  // With nothing stored, the snapshot is a default entry carrying only the context's now.
  EXPECT_EQ(*snapshot, SuggestionsEntry{.date = at("2026-03-10T10:00:00+01:00")}) << "no store: the empty entry";

  // The reminders document does not count for suggestions.
  DefaultsWriter::open(kAppGroupSuite, context(WidgetFamily::systemSmall).defaults)
      .setData(kRemindersPayloadKey, R"({"suggestions": [], "total": 3})");
  // Total 12 with one "done" among three items: the timeline must show ids "1" and "3" and keep
  // 12, not the reminders document's 3.
  store(encodeSuggestionsPayload(payloadOf({"active", "done", "active"}, 12)));

  std::optional<Timeline<SuggestionsEntry>> timeline;
  SuggestionsProvider{}.getTimeline(context(WidgetFamily::systemMedium, "2026-03-10T23:50:00+01:00"),
                                    [&](Timeline<SuggestionsEntry> t) { timeline = std::move(t); });
  ASSERT_TRUE(timeline);
  ASSERT_EQ(timeline->entries.size(), 1u);
  EXPECT_EQ(idsOf(timeline->entries[0]), (std::vector<std::string>{"1", "3"}));
  EXPECT_EQ(timeline->entries[0].total, 12);
  // The context's 23:50 reloads at 00:20 the next day, half an hour later.
  EXPECT_EQ(timeline->policy, TimelineReloadPolicy::after(at("2026-03-11T00:20:00+01:00")));
}

}  // namespace
}  // namespace olvero
