/*
 * Tests the reminders widget's data path in three parts. remindersEntry turns a payload into an
 * entry, remindersReloadDate picks the next reload, and RemindersProvider reads the shared store
 * for placeholders, snapshots and timelines. The fixture's store() writes bytes under
 * kRemindersPayloadKey through a DefaultsWriter at the context's location. snapshot() calls
 * getSnapshot and checks that its completion runs exactly once. Contexts and the fixed clock come
 * from ProviderTest.
 */
#include <gmock/gmock.h>

#include "payloads/AppGroupSuite.h"
#include "payloads/PayloadStore.h"
#include "payloads/WidgetRemindersPayloadJson.h"
#include "platform/defaults/UserDefaults.h"
#include "reminders/RemindersProvider.h"
#include "support/ProviderTest.h"

namespace olvero {
namespace {

using testing::at;
using ::testing::ElementsAreArray;

// Reminders "1", "2", ... completed where `pattern` has a 'x', open where it has a '.'.
WidgetRemindersPayload payloadOf(std::string_view pattern, std::int64_t total = 0) {
  WidgetRemindersPayload payload{.reminders = {}, .total = total, .date = "2026-03-10"};
  // Ids start at "1" and titles are "Reminder <id>". Any character other than 'x' gives an open
  // reminder.
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const std::string id = std::to_string(i + 1);
    payload.reminders.push_back({.id = id, .title = "Reminder " + id, .isCompleted = pattern[i] == 'x'});
  }
  return payload;
}

std::vector<std::string> idsOf(const RemindersEntry& entry) {
  std::vector<std::string> ids;
  for (const auto& item : entry.reminders) ids.push_back(item.id);
  return ids;
}

TEST(RemindersEntry, KeepsOpenRemindersInOrderCutToTheSizeAndCountsThemAll) {
  struct Case {
    std::string_view name;
    std::string_view pattern;
    std::int64_t payloadTotal;
    WidgetFamily family;
    std::vector<std::string> ids;
    std::int64_t total;
  };
  // The entry keeps only open reminders, in payload order, cut to the family's limit: small 2,
  // medium 3, large 6. Its total counts every open reminder and ignores the payload's own total.
  // So ".x.x." gives ids 1, 3, 5 and total 3, and "x.x." with total 42 gives total 2.
  const Case cases[] = {
      {"completed ones dropped", ".x.x.", 5, WidgetFamily::systemMedium, {"1", "3", "5"}, 3},
      {"small cut", "........", 8, WidgetFamily::systemSmall, {"1", "2"}, 8},
      {"medium cut", "........", 8, WidgetFamily::systemMedium, {"1", "2", "3"}, 8},
      {"large cut", "........", 8, WidgetFamily::systemLarge, {"1", "2", "3", "4", "5", "6"}, 8},
      {"all completed", "xxx", 3, WidgetFamily::systemLarge, {}, 0},
      {"own total ignored", "x.x.", 42, WidgetFamily::systemSmall, {"2", "4"}, 2},
      {"empty list", "", 0, WidgetFamily::systemMedium, {}, 0},
  };
  const Date now = at("2026-03-10T10:00:00Z");
  for (const Case& c : cases) {
    const RemindersEntry entry = remindersEntry(payloadOf(c.pattern, c.payloadTotal), c.family, now);
    EXPECT_THAT(idsOf(entry), ElementsAreArray(c.ids)) << c.name;
    EXPECT_EQ(entry.total, c.total) << c.name;
    // The entry's date is the time passed in, not the payload's "2026-03-10".
    EXPECT_EQ(entry.date, now) << c.name;
    EXPECT_FALSE(entry.isPlaceholder) << c.name;
  }
}

TEST(RemindersReload, HalfAnHourOnOrTheEndOfTheDayWhicheverComesFirst) {
  struct Case {
    std::string_view zone;
    std::string_view now;
    std::string_view reload;
  };
  // The reload is the earlier of now plus 30 minutes and the day's start plus 86 400 s. At 23:40
  // that gives midnight, not 00:10.
  const Case cases[] = {
      {"Europe/Paris", "2026-03-10T10:00:00+01:00", "2026-03-10T10:30:00+01:00"},
      {"Europe/Paris", "2026-03-10T23:40:00+01:00", "2026-03-11T00:00:00+01:00"},  // not 00:10
      {"Europe/Paris", "2026-03-10T23:30:00+01:00", "2026-03-11T00:00:00+01:00"},  // both marks agree
      {"Europe/Paris", "2026-03-10T23:29:59.5+01:00", "2026-03-10T23:59:59.5+01:00"},
      // A 23-hour day: its start plus 86 400 s is 01:00, so the half-hour mark wins past midnight.
      {"Europe/Paris", "2026-03-29T23:40:00+02:00", "2026-03-30T00:10:00+02:00"},
      // A 25-hour day: the day end is 23:00, before midnight.
      {"Europe/Paris", "2026-10-25T22:50:00+01:00", "2026-10-25T23:00:00+01:00"},
      // ...and once it has passed, the reload stays ahead of the entry.
      {"Europe/Paris", "2026-10-25T23:40:00+01:00", "2026-10-26T00:10:00+01:00"},
      {"Europe/Paris", "2026-10-25T23:00:00+01:00", "2026-10-25T23:30:00+01:00"},
      // A day that began at 01:00, since midnight never happened.
      {"America/Sao_Paulo", "2018-11-04T23:40:00-02:00", "2018-11-05T00:10:00-02:00"},
      {"America/Sao_Paulo", "2018-11-04T01:50:00-02:00", "2018-11-04T02:20:00-02:00"},
  };
  for (const Case& c : cases) {
    // The time zone is switched per case, and results are compared as UTC text.
    ASSERT_TRUE(useTimeZone(c.zone));
    EXPECT_EQ(formatUtc(remindersReloadDate(at(c.now))), formatUtc(at(c.reload))) << c.zone << " " << c.now;
  }
}

class RemindersProviderTest : public testing::ProviderTest {
 protected:
  // asText stores a string instead of data. The provider must not read that as a payload.
  void store(std::string_view bytes, bool asText = false) {
    auto writer = DefaultsWriter::open(kAppGroupSuite, context(WidgetFamily::systemSmall).defaults);
    asText ? writer.setString(kRemindersPayloadKey, bytes) : writer.setData(kRemindersPayloadKey, bytes);
  }
  RemindersEntry snapshot(WidgetFamily family) {
    std::optional<RemindersEntry> result;
    RemindersProvider{}.getSnapshot(context(family), [&](RemindersEntry entry) {
      EXPECT_FALSE(result) << "completion called twice";
      result = std::move(entry);
    });
    EXPECT_TRUE(result) << "completion not called";
    // On failure this returns a default entry, so the caller's expectations still run.
    return result.value_or(RemindersEntry{});
  }
};

TEST_F(RemindersProviderTest, PlaceholderIsTheSampleListWhateverTheSizeOrStore) {
  // Ten open reminders are stored, yet the placeholder ignores them.
  store(encodeRemindersPayload(payloadOf("..........")));
  for (const WidgetFamily family : kAllWidgetFamilies) {
    const RemindersEntry entry = RemindersProvider{}.placeholder(context(family));
    // In every family the placeholder is the three-item sample list, with total 7 and a fixed
    // date.
    EXPECT_EQ(entry.reminders, sampleReminders());
    EXPECT_EQ(entry.total, 7);
    EXPECT_TRUE(entry.isPlaceholder);
    EXPECT_EQ(entry.date, at("2026-03-10T10:00:00+01:00"));
  }
  ASSERT_EQ(sampleReminders().size(), 3u);
  EXPECT_EQ(sampleReminders()[1], (WidgetReminderItem{"2", "Team standup", "Meetings", "D94A4A", "10:00 AM", false}));
}

TEST_F(RemindersProviderTest, NothingReadableGivesTheEmptyEntryNotTheSamples) {
  // No store, a text value, and JSON without a date each give this entry, with only the date set
  // and no samples.
  const RemindersEntry empty{.date = at("2026-03-10T10:00:00+01:00")};
  EXPECT_EQ(snapshot(WidgetFamily::systemLarge), empty) << "no store at all";
  store(encodeRemindersPayload(payloadOf("...")), /*asText=*/true);
  EXPECT_EQ(snapshot(WidgetFamily::systemLarge), empty) << "a text, not data";
  store(R"({"reminders": [], "total": 0})");
  EXPECT_EQ(snapshot(WidgetFamily::systemLarge), empty) << "no date";

  std::optional<Timeline<RemindersEntry>> timeline;
  RemindersProvider{}.getTimeline(context(WidgetFamily::systemMedium, "2026-03-10T23:40:00+01:00"),
                                  [&](Timeline<RemindersEntry> t) { timeline = std::move(t); });
  ASSERT_TRUE(timeline);
  ASSERT_EQ(timeline->entries.size(), 1u);
  EXPECT_TRUE(timeline->entries[0].reminders.empty());
  // At 23:40 the empty entry's timeline still reloads at midnight, the earlier of the two marks.
  EXPECT_EQ(timeline->policy, TimelineReloadPolicy::after(at("2026-03-11T00:00:00+01:00")));
}

TEST_F(RemindersProviderTest, TimelineHoldsTheLiveEntryReadAfresh) {
  store(encodeRemindersPayload(payloadOf(".x..")));
  EXPECT_EQ(idsOf(snapshot(WidgetFamily::systemSmall)), (std::vector<std::string>{"1", "3"}));
  // The store changes after the snapshot, so the timeline must read it again to see "x.".
  store(encodeRemindersPayload(payloadOf("x.")));

  std::optional<Timeline<RemindersEntry>> timeline;
  RemindersProvider{}.getTimeline(context(WidgetFamily::systemSmall),
                                  [&](Timeline<RemindersEntry> t) { timeline = std::move(t); });
  ASSERT_TRUE(timeline);
  ASSERT_EQ(timeline->entries.size(), 1u);
  EXPECT_EQ(idsOf(timeline->entries[0]), std::vector<std::string>{"2"});
  EXPECT_EQ(timeline->entries[0].total, 1);
  // The reload is 30 minutes after the context's 10:00.
  EXPECT_EQ(timeline->policy, TimelineReloadPolicy::after(at("2026-03-10T10:30:00+01:00")));
}

}  // namespace
}  // namespace olvero
