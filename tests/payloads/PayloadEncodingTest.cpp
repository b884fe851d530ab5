/*
 * Checks the writers for reminder and suggestion payloads. Absent optionals must leave no key, and
 * keys must come out in field order. Payloads full of awkward text must survive encode then decode
 * unchanged. Text that is not UTF-8 must make encoding throw instead of producing a document.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "payloads/WidgetReminderItemJson.h"
#include "payloads/WidgetRemindersPayloadJson.h"
#include "payloads/WidgetSuggestionItemJson.h"
#include "payloads/WidgetSuggestionsPayloadJson.h"

namespace olvero {
namespace {

// Texts that need escaping or are outside ASCII, to see them written and read back intact.
const std::string kAwkward = std::string("quote \" backslash \\ tab \t nul ") + '\0' + " caf\u00E9 \U0001F370 \u2028";

// dump() writes no spaces, and the keys come in field order: id, title, memoryText, memoryColor,
// reminderTime, isCompleted.
TEST(PayloadEncodingTest, AbsentOptionalsLeaveNoKey) {
  EXPECT_EQ(reminderItemToJson({"a", "Call", {}, {}, {}, false}).dump(),
            R"({"id":"a","title":"Call","isCompleted":false})");
  EXPECT_EQ(reminderItemToJson({"a", "Call", "m", {}, "9:00", true}).dump(),
            R"({"id":"a","title":"Call","memoryText":"m","reminderTime":"9:00","isCompleted":true})");
  EXPECT_EQ(suggestionItemToJson({"s", {}, {}, {}, {}, {}, "active"}).dump(), R"({"id":"s","status":"active"})");
  EXPECT_EQ(suggestionItemToJson({"s", "m", "FF9500", "l", "d", "34C759", "done"}).dump(),
            R"({"id":"s","memoryText":"m","memoryColor":"FF9500","actionLabel":"l",)"
            R"("actionDisplayText":"d","actionColor":"34C759","status":"done"})");
}

TEST(PayloadEncodingTest, DocumentsInFieldOrder) {
  EXPECT_EQ(encodeRemindersPayload({{{"a", "Call", {}, "4A90D9", {}, false}}, 5, "2024-05-01"}),
            R"({"reminders":[{"id":"a","title":"Call","memoryColor":"4A90D9","isCompleted":false}],)"
            R"("total":5,"date":"2024-05-01"})");
  // INT64_MIN is written in full, with no fraction or exponent.
  EXPECT_EQ(encodeSuggestionsPayload({{}, INT64_MIN}), R"({"suggestions":[],"total":-9223372036854775808})");
}

// kAwkward holds a real NUL because it is appended as a char, and a literal would end at it.
// INT64_MAX and -3 test totals at the top of the range and below zero. The empty actionLabel ""
// must come back present but empty, not absent.
TEST(PayloadEncodingTest, RoundTrips) {
  const WidgetRemindersPayload reminders{
      {{"a", kAwkward, {}, {}, {}, false}, {"b", "Call", kAwkward, "4A90D9", "9:00\u202FAM", true}},
      INT64_MAX,
      kAwkward};
  const DecodeResult<WidgetRemindersPayload> remindersBack = decodeRemindersPayload(encodeRemindersPayload(reminders));
  ASSERT_TRUE(remindersBack.ok()) << remindersBack.error().describe();
  EXPECT_EQ(remindersBack.value(), reminders);

  const WidgetSuggestionsPayload suggestions{
      {{"s", {}, {}, {}, {}, {}, kAwkward}, {"t", kAwkward, "FF9500", "", "d", "34C759", "active"}}, -3};
  const DecodeResult<WidgetSuggestionsPayload> suggestionsBack =
      decodeSuggestionsPayload(encodeSuggestionsPayload(suggestions));
  ASSERT_TRUE(suggestionsBack.ok()) << suggestionsBack.error().describe();
  EXPECT_EQ(suggestionsBack.value(), suggestions);
}

// Decoded texts are always UTF-8; anything else reaching the writer is a bug upstream, and
// writing it would give a document that no reader accepts.
TEST(PayloadEncodingTest, TextThatIsNotUtf8IsRefused) {
  // nlohmann's dump() throws type_error by default when it meets invalid UTF-8, as here with the
  // single byte 0xFF in the date.
  EXPECT_THROW(encodeRemindersPayload({{}, 0, "\xFF"}), nlohmann::json::type_error);
}

}  // namespace
}  // namespace olvero
