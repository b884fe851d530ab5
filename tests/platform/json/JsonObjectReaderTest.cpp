#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "payloads/WidgetReminderItemJson.h"
#include "platform/json/JsonDecoder.h"
#include "platform/json/JsonKey.h"
#include "platform/json/JsonObjectReader.h"

namespace olvero {
namespace {

// A record with the optional kinds the payloads do not use, read the same way a payload is.
struct Settings {
  std::optional<std::int64_t> limit;
  std::optional<bool> compact;
  std::optional<std::vector<WidgetReminderItem>> pinned;
  bool operator==(const Settings&) const = default;
};

DecodeResult<Settings> decodeSettings(const JsonValue& value, const JsonPath& path) {
  Settings settings;
  JsonObjectReader in(value, path);
  in.optional("limit", settings.limit);
  in.optional("compact", settings.compact);
  in.optional("pinned", settings.pinned, decodeReminderItem);
  return in.finish(std::move(settings));
}

std::string outcome(const DecodeResult<Settings>& result) {
  if (!result.ok()) {
    return result.error().describe();
  }
  const Settings& s = result.value();
  return "limit=" + (s.limit ? std::to_string(*s.limit) : "-") +
         " compact=" + (s.compact ? (*s.compact ? "true" : "false") : "-") +
         " pinned=" + (s.pinned ? std::to_string(s.pinned->size()) : "-");
}

TEST(JsonObjectReaderTest, OptionalFields) {
  struct Case {
    const char* document;
    const char* expected;
  };
  const Case cases[] = {
      {R"({})", "limit=- compact=- pinned=-"},
      {R"({"limit":null,"compact":null,"pinned":null})", "limit=- compact=- pinned=-"},
      {R"({"limit":1e3,"compact":false,"pinned":[]})", "limit=1000 compact=false pinned=0"},
      {R"({"pinned":[{"id":"a","title":"t","isCompleted":true}]})", "limit=- compact=- pinned=1"},
      {R"({"limit":0.5})", "limit: expected a whole number within the signed 64-bit range, found 0.5"},
      {R"({"compact":1})", "compact: expected true or false, found a number"},
      {R"({"pinned":{}})", "pinned: expected an array, found an object"},
      {R"({"pinned":[{"id":"a","title":"t","isCompleted":true},{"id":"b"}]})",
       "pinned[1].title: required key is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.document);
    EXPECT_EQ(outcome(decodeJson(c.document, decodeSettings)), c.expected);
  }
}

// Keys are compared a word at a time, the last word overlapping the first: a difference in
// any one byte tells two keys apart, at every length.
TEST(JsonObjectReaderTest, KeysDifferingInOneByte) {
  const std::string letters = "abcdefghijklmnopqrstuvwxyz";
  for (std::size_t size = 0; size <= 24; ++size) {
    const std::string key = letters.substr(0, size);
    EXPECT_TRUE(sameJsonKey(key, std::string(key))) << key;
    EXPECT_FALSE(sameJsonKey(key, key + "z")) << key;
    for (std::size_t at = 0; at < size; ++at) {
      std::string other = key;
      other[at] = '_';
      EXPECT_FALSE(sameJsonKey(key, other)) << key << " against " << other;
    }
  }
}

// A list of items standing alone, as an entry file holds one; paths then start at the index.
TEST(JsonObjectReaderTest, ItemListAtTheTop) {
  const auto items = decodeJson(R"([{"id":"a","title":"t","isCompleted":false}])", decodeReminderItems);
  ASSERT_TRUE(items.ok()) << items.error().describe();
  EXPECT_EQ(items.value(), (std::vector<WidgetReminderItem>{{"a", "t", {}, {}, {}, false}}));

  EXPECT_EQ(
      decodeJson(R"([{"id":"a","title":"t","isCompleted":false},{"id":"b","isCompleted":false}])", decodeReminderItems)
          .error()
          .describe(),
      "[1].title: required key is missing");
  EXPECT_EQ(decodeJson(R"({"id":"a"})", decodeReminderItems).error().describe(), "expected an array, found an object");
}

}  // namespace
}  // namespace olvero
