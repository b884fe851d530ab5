// The host calls providers and content functions on threads of its choosing, at the same time,
// while the companion rewrites the store. Run under ThreadSanitizer too (CI does): the
// extension promises no shared state, so there must be nothing to race on.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "extension/OlveroWidgetsBundle.h"
#include "payloads/AppGroupSuite.h"
#include "payloads/PayloadStore.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/views/ViewOutline.h"
#include "reliability/LoadDocument.h"
#include "reminders/RemindersEntry.h"
#include "support/FileBytes.h"
#include "support/TemporaryFolder.h"

namespace olvero {
namespace {

using testing::readFile;
using testing::TemporaryFolder;

constexpr int kRequestThreads = 8;
constexpr std::uint64_t kWrites = 300;

TEST(ConcurrentRequestsTest, WidgetsAnswerOnManyThreadsWhileTheCompanionWrites) {
  TemporaryFolder folder;
  const DefaultsLocation location{std::nullopt, folder.path()};
  DefaultsWriter companion = DefaultsWriter::open(kAppGroupSuite, location);
  companion.setData(kSuggestionsPayloadKey, readFile(std::filesystem::path(OLVERO_EXAMPLES) / "suggestions.json"));
  companion.setData(kRemindersPayloadKey, loadDocument::encoded(0));

  // One bundle for all threads, as the host holds one: its configurations are constants.
  const std::vector<WidgetConfiguration> widgets = OlveroWidgetsBundle{}.body();
  std::atomic<bool> writing = true;
  std::atomic<long> requests = 0, torn = 0;
  std::vector<std::thread> threads;
  threads.reserve(kRequestThreads);
  for (int thread = 0; thread < kRequestThreads; ++thread) {
    threads.emplace_back([&, thread] {
      long count = 0;
      while (writing || count == 0) {
        const WidgetFamily family = kAllWidgetFamilies[(thread + count) % 3];
        const TimelineProviderContext context{
            .family = family, .now = fixedClock(*parseRfc3339("2026-03-29T21:40:00Z")), .defaults = location};
        for (const WidgetConfiguration& widget : widgets) {
          const Timeline<AnyEntry> timeline = widget.timeline(context);
          if (timeline.entries.size() != 1) {
            ++torn;
            continue;
          }
          const AnyEntry& entry = timeline.entries.front();
          if (const auto* reminders = entry.as<RemindersEntry>();
              reminders && family == WidgetFamily::systemLarge && !loadDocument::indexOf(*reminders)) {
            ++torn;
          }
          const ColorScheme scheme = count % 2 ? ColorScheme::dark : ColorScheme::light;
          EXPECT_FALSE(toOutline(widget.content(entry, {.colorScheme = scheme, .widgetFamily = family})).empty());
        }
        ++count;
      }
      requests += count;
    });
  }
  for (std::uint64_t index = 1; index < kWrites; ++index) {
    companion.setData(kRemindersPayloadKey, loadDocument::encoded(index));
  }
  writing = false;
  for (std::thread& thread : threads) thread.join();

  EXPECT_GT(requests, kRequestThreads);
  EXPECT_EQ(torn, 0);
  EXPECT_EQ(loadRemindersPayload(location), loadDocument::payload(kWrites - 1));
}

}  // namespace
}  // namespace olvero
