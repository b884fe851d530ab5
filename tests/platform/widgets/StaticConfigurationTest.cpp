/*
 * Tests that a StaticConfiguration turns a provider that breaks its contract, and an entry of the
 * wrong type, into a WidgetContractError whose message starts with the widget's kind. silentWidget
 * builds the configuration from SilentProvider, whose snapshot and timeline requests return
 * without calling their completion, and from SilentEntry. The first test expects both requests to
 * throw the same message. The second expects content and encodeEntry to refuse an AnyEntry holding
 * OtherEntry, while an entry of the widget's own type, taken from placeholder, still goes through
 * content.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <type_traits>

#include "platform/views/ViewBuilder.h"
#include "platform/widgets/StaticConfiguration.h"
#include "platform/widgets/WidgetContractError.h"

namespace olvero {
namespace {

using ::testing::StrEq;
using ::testing::ThrowsMessage;

struct SilentEntry {
  Date date;
};
// Encoding gives an empty object, and decoding ignores its input and returns a default entry.
nlohmann::ordered_json toJson(const SilentEntry&) { return nlohmann::ordered_json::object(); }
DecodeResult<SilentEntry> decodeEntry(JsonInput, std::type_identity<SilentEntry>) { return SilentEntry{}; }

// Another widget's entry.
struct OtherEntry {
  Date date;
};

// A provider that breaks its contract: it returns from both requests without calling the
// completion.
struct SilentProvider {
  using Entry = SilentEntry;
  // Only the placeholder yields an entry, so the last check takes its own-type entry from
  // placeholder().
  Entry placeholder(const TimelineProviderContext&) const { return {}; }
  void getSnapshot(const TimelineProviderContext&, const std::function<void(Entry)>&) const {}
  void getTimeline(const TimelineProviderContext&, const std::function<void(Timeline<Entry>)>&) const {}
};

WidgetConfiguration silentWidget() {
  // The content closure ignores its arguments and draws a Spacer, so anything content() throws
  // comes from the entry check.
  return StaticConfiguration("SilentWidget", SilentProvider{},
                             [](const SilentEntry&, const EnvironmentValues&) { return Spacer(); });
}

// Both requests must throw, and with the same message, prefixed by the kind passed to
// StaticConfiguration.
TEST(StaticConfiguration, AProviderThatNeverCompletesIsNamedByTheWidgetsKind) {
  const WidgetConfiguration widget = silentWidget();
  const TimelineProviderContext context;
  EXPECT_THAT([&] { widget.snapshot(context); },
              ThrowsMessage<WidgetContractError>(StrEq("SilentWidget: the provider never called its completion")));
  EXPECT_THAT([&] { widget.timeline(context); },
              ThrowsMessage<WidgetContractError>(StrEq("SilentWidget: the provider never called its completion")));
}

TEST(StaticConfiguration, AnEntryOfAnotherWidgetIsRefusedNotRead) {
  const WidgetConfiguration widget = silentWidget();
  // OtherEntry has the same fields as SilentEntry, so the refusal rests on the entry's type alone.
  const AnyEntry foreign(OtherEntry{});
  EXPECT_THAT([&] { widget.content(foreign, {}); },
              ThrowsMessage<WidgetContractError>(StrEq("SilentWidget: given an entry of another widget")));
  EXPECT_THAT([&] { widget.encodeEntry(foreign); },
              ThrowsMessage<WidgetContractError>(StrEq("SilentWidget: given an entry of another widget")));
  // Its own entries go through.
  EXPECT_NO_THROW(widget.content(widget.placeholder({}), {}));
}

}  // namespace
}  // namespace olvero
