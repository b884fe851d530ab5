#include <gtest/gtest.h>

#include <optional>

#include "payloads/AppGroupSuite.h"
#include "payloads/PayloadStore.h"
#include "payloads/WidgetRemindersPayloadJson.h"
#include "payloads/WidgetSuggestionsPayloadJson.h"
#include "platform/defaults/UserDefaults.h"
#include "support/TemporaryFolder.h"

namespace olvero {
namespace {

const WidgetRemindersPayload kReminders{{{"r", "Call", {}, {}, "9:00 AM", false}}, 1, "2024-05-01"};
const WidgetSuggestionsPayload kSuggestions{{{"s", "m", {}, "Send", {}, {}, "active"}}, 4};

// A data home of its own per test, so that the suite is found the way the extension finds
// it: by the application-group name.
class PayloadStoreTest : public ::testing::Test {
 protected:
  DefaultsWriter writer() const { return DefaultsWriter::open(kAppGroupSuite, location_); }

  testing::TemporaryFolder folder_;
  DefaultsLocation location_{std::nullopt, folder_.path()};
};

TEST_F(PayloadStoreTest, ReadsEachDocumentFromItsBlob) {
  DefaultsWriter store = writer();
  store.setData(kRemindersPayloadKey, encodeRemindersPayload(kReminders));
  store.setData(kSuggestionsPayloadKey, encodeSuggestionsPayload(kSuggestions));

  EXPECT_EQ(loadRemindersPayload(location_), kReminders);
  EXPECT_EQ(loadSuggestionsPayload(location_), kSuggestions);
}

TEST_F(PayloadStoreTest, EveryFailureIsNothing) {
  EXPECT_EQ(loadRemindersPayload(location_), std::nullopt) << "no suite yet";
  EXPECT_EQ(loadRemindersPayload(DefaultsLocation{}), std::nullopt) << "nowhere to look";

  DefaultsWriter store = writer();
  EXPECT_EQ(loadSuggestionsPayload(location_), std::nullopt) << "no key";

  store.setString(kRemindersPayloadKey, encodeRemindersPayload(kReminders));
  EXPECT_EQ(loadRemindersPayload(location_), std::nullopt) << "a text, not a blob";

  store.setData(kRemindersPayloadKey, R"({"reminders":[],"total":0})");
  EXPECT_EQ(loadRemindersPayload(location_), std::nullopt) << "a document that does not decode";

  store.setData(kSuggestionsPayloadKey, "");
  EXPECT_EQ(loadSuggestionsPayload(location_), std::nullopt) << "an empty blob";
}

// Each reader looks at its own key only: a good document under the other key is not read,
// and a broken one there does no harm.
TEST_F(PayloadStoreTest, EachReaderIgnoresTheOtherKey) {
  DefaultsWriter store = writer();
  store.setData(kSuggestionsPayloadKey, encodeRemindersPayload(kReminders));
  EXPECT_EQ(loadRemindersPayload(location_), std::nullopt);

  store.setData(kRemindersPayloadKey, encodeRemindersPayload(kReminders));
  store.setData(kSuggestionsPayloadKey, "not json");
  EXPECT_EQ(loadRemindersPayload(location_), kReminders);

  store.setData(kSuggestionsPayloadKey, encodeSuggestionsPayload(kSuggestions));
  store.setData(kRemindersPayloadKey, encodeSuggestionsPayload(kSuggestions));
  EXPECT_EQ(loadSuggestionsPayload(location_), kSuggestions);
  EXPECT_EQ(loadRemindersPayload(location_), std::nullopt);
}

}  // namespace
}  // namespace olvero
