/*
 * Runs the reminders and suggestions decoders over tables of documents, where each case expects
 * either an exact payload or an exact error message from describe(). expectOutcomes drives every
 * table: it decodes each document with the given callable and, when a decode goes the wrong way,
 * prints the encoded payload so the failure shows what came out. The tables cover field types, key
 * order and repeated keys, the rules for whole numbers, and document-wide checks such as UTF-8,
 * escapes, the 512-level depth limit and the 16 MiB size limit. The last tests read fixture files
 * and place a document directly before an unreadable page.
 */
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "payloads/WidgetRemindersPayloadJson.h"
#include "payloads/WidgetSuggestionsPayloadJson.h"

namespace olvero {
namespace {

// A decode either gives this payload or fails with exactly this message.
template <class Payload>
struct Case {
  std::string name;
  std::string document;
  // The alternative held picks the check: a payload means the decode must succeed and equal it,
  // and a string means it must fail with exactly that text, path prefix included, such as
  // "reminders[3].isCompleted: ...".
  std::variant<Payload, std::string> expected;
};

// Decode maps document text to a DecodeResult<Payload>. Encode turns a payload back into text and
// is used only in failure messages.
template <class Payload, class Decode, class Encode>
void expectOutcomes(const std::vector<Case<Payload>>& cases, Decode decode, Encode encode) {
  for (const Case<Payload>& c : cases) {
    SCOPED_TRACE(c.name);
    const DecodeResult<Payload> result = decode(c.document);
    if (const auto* payload = std::get_if<Payload>(&c.expected)) {
      // An ASSERT returns from expectOutcomes itself, so a failing case also skips every case
      // after it in the table. value() is read below only once ok() has held.
      ASSERT_TRUE(result.ok()) << result.error().describe();
      EXPECT_EQ(result.value(), *payload) << encode(result.value());
    } else {
      // gtest builds the streamed message only when the assertion fails, which is when result
      // holds a value, so encode(result.value()) runs only then.
      ASSERT_FALSE(result.ok()) << encode(result.value());
      EXPECT_EQ(result.error().describe(), std::get<std::string>(c.expected));
    }
  }
}

void expectReminders(const std::vector<Case<WidgetRemindersPayload>>& cases) {
  expectOutcomes(
      cases, [](const std::string& text) { return decodeRemindersPayload(text); }, encodeRemindersPayload);
}

// Fields go in aggregate order: id, title, memoryText, memoryColor, reminderTime, isCompleted.
// Here the title is always "Call" and the three optional texts are absent, which matches an item
// written with only id, title and isCompleted.
WidgetReminderItem reminder(std::string id, bool isCompleted = false) {
  return WidgetReminderItem{std::move(id), "Call", {}, {}, {}, isCompleted};
}

// The default total of 1 and the fixed date match withReminder and withTotal, so one of those
// documents pairs with reminders({...}) without restating them.
WidgetRemindersPayload reminders(std::vector<WidgetReminderItem> items, std::int64_t total = 1) {
  return WidgetRemindersPayload{std::move(items), total, "2024-05-01"};
}

// A reminders document holding the one item `item`.
std::string withReminder(const std::string& item) {
  // The total is 1 whatever the item is, so a case with a single item needs no total of its own.
  return R"({"reminders":[)" + item + R"(],"total":1,"date":"2024-05-01"})";
}

// A reminders document with one plain item, whose "total" is written as `total`.
std::string withTotal(const std::string& total) {
  // The item is exactly reminder("a"), so only the total differs between cases.
  return R"({"reminders":[{"id":"a","title":"Call","isCompleted":false}],"total":)" + total +
         R"(,"date":"2024-05-01"})";
}

TEST(PayloadDecodingTest, RemindersFields) {
  WidgetReminderItem full = reminder("a");
  full.memoryText = "Lunch";
  full.memoryColor = "4A90D9";
  full.reminderTime = "9:00 AM";

  // Fields are checked in declaration order, not in the order their keys appear.
  // {"isCompleted":1,"id":"a"} therefore fails on the missing title before its bad isCompleted. At
  // the top level, "reminders" is checked before total and date. With a repeated key only the last
  // value counts: "total":"x" followed by "total":2 decodes, but the reverse fails.
  expectReminders({
      {"empty list", R"({"reminders":[],"total":0,"date":"2024-05-01"})", reminders({}, 0)},
      {"optionals missing", withReminder(R"({"id":"a","title":"Call","isCompleted":false})"),
       reminders({reminder("a")})},
      {"optionals null",
       withReminder(R"({"id":"a","title":"Call","memoryText":null,"memoryColor":null,)"
                    R"("reminderTime":null,"isCompleted":false})"),
       reminders({reminder("a")})},
      {"optionals present",
       withReminder(R"({"id":"a","title":"Call","memoryText":"Lunch","memoryColor":"4A90D9",)"
                    R"("reminderTime":"9:00 AM","isCompleted":false})"),
       reminders({full})},
      {"unknown keys ignored at every level",
       R"({"v":2,"reminders":[{"id":"a","extra":{"x":[1,null]},"title":"Call","isCompleted":true}],)"
       R"("total":1,"date":"2024-05-01","more":[]})",
       reminders({reminder("a", true)})},
      {"an escaped key names its field", withReminder(R"({"\u0069d":"a","title":"Call","isCompleted":false})"),
       reminders({reminder("a")})},
      {"a repeated key: the last wins", R"({"reminders":[],"total":"x","total":2,"date":"2024-05-01"})",
       reminders({}, 2)},
      {"a repeated key: a bad last one fails", R"({"reminders":[],"total":2,"total":"x","date":"2024-05-01"})",
       "total: expected a whole number within the signed 64-bit range, found a string"},

      {"date missing", R"({"reminders":[],"total":0})", "date: required key is missing"},
      {"total missing", R"({"reminders":[],"date":"2024-05-01"})", "total: required key is missing"},
      {"reminders missing", R"({"total":0,"date":"2024-05-01"})", "reminders: required key is missing"},
      {"date null", R"({"reminders":[],"total":0,"date":null})", "date: expected a string, found null"},
      {"reminders not an array", R"({"reminders":{},"total":0,"date":"d"})",
       "reminders: expected an array, found an object"},
      {"isCompleted missing", withReminder(R"({"id":"a","title":"Call"})"),
       "reminders[0].isCompleted: required key is missing"},
      {"isCompleted 0", withReminder(R"({"id":"a","title":"Call","isCompleted":0})"),
       "reminders[0].isCompleted: expected true or false, found a number"},
      {"isCompleted a string", withReminder(R"({"id":"a","title":"Call","isCompleted":"false"})"),
       "reminders[0].isCompleted: expected true or false, found a string"},
      {"isCompleted null", withReminder(R"({"id":"a","title":"Call","isCompleted":null})"),
       "reminders[0].isCompleted: expected true or false, found null"},
      {"an optional of the wrong type",
       withReminder(R"({"id":"a","title":"Call","memoryColor":5,"isCompleted":false})"),
       "reminders[0].memoryColor: expected a string, found a number"},
      {"an optional holding an array",
       withReminder(R"({"id":"a","title":"Call","reminderTime":[],"isCompleted":false})"),
       "reminders[0].reminderTime: expected a string, found an array"},
      {"a bad fourth item fails the document",
       R"({"reminders":[{"id":"a","title":"t","isCompleted":false},{"id":"b","title":"t","isCompleted":true},)"
       R"({"id":"c","title":"t","isCompleted":false},{"id":"d","title":"t","isCompleted":1}],"total":4,"date":"d"})",
       "reminders[3].isCompleted: expected true or false, found a number"},
      {"an item that is not an object", R"({"reminders":["a"],"total":1,"date":"d"})",
       "reminders[0]: expected an object, found a string"},
      {"the first failing field in field order, not key order", withReminder(R"({"isCompleted":1,"id":"a"})"),
       "reminders[0].title: required key is missing"},
      {"top-level failures in field order", R"({"date":5,"total":1.5,"reminders":{}})",
       "reminders: expected an array, found an object"},
  });
}

// Items are read in the order their keys are written, which is the order of the fields; a
// key written twice must still give its last value, however far apart the two are.
TEST(PayloadDecodingTest, RemindersKeyOrderAndRepeats) {
  WidgetReminderItem full = reminder("a", true);
  full.memoryText = "Lunch";
  full.memoryColor = "4A90D9";
  full.reminderTime = "9:00 AM";
  // An item of more keys than the fast reading keeps track of, its "id" written twice.
  std::string manyKeys = R"({"id":"a","title":"Call")";
  // The item ends up with id, title, 70 ignored keys k0 to k69, isCompleted and a second id, which
  // is 74 keys in all. The closing "id":"b" must still replace "a" across the 71 keys between the
  // two ids.
  for (int i = 0; i < 70; ++i) manyKeys += ",\"k" + std::to_string(i) + "\":" + std::to_string(i);
  manyKeys += R"(,"isCompleted":false,"id":"b"})";

  // A bad value is allowed if a later repeat of the same key replaces it. A repeat ending in null
  // leaves the optional absent. A repeat inside one item has no effect on the next item.
  expectReminders({
      {"keys in reverse order",
       withReminder(R"({"isCompleted":true,"reminderTime":"9:00 AM","memoryColor":"4A90D9",)"
                    R"("memoryText":"Lunch","title":"Call","id":"a"})"),
       reminders({full})},
      {"the last of a repeated key wins", withReminder(R"({"id":"a","title":"Call","isCompleted":false,"id":"b"})"),
       reminders({reminder("b")})},
      {"a bad value under a key repeated later is passed over",
       withReminder(R"({"id":"a","title":5,"title":"Call","isCompleted":false})"), reminders({reminder("a")})},
      {"a repeated key ending in null is absent",
       withReminder(R"({"id":"a","title":"Call","memoryText":"Lunch","isCompleted":false,"memoryText":null})"),
       reminders({reminder("a")})},
      {"a repeated key ending in a bad value fails",
       withReminder(R"({"id":"a","title":"Call","isCompleted":false,"isCompleted":"no"})"),
       "reminders[0].isCompleted: expected true or false, found a string"},
      {"a repeated ignored key", withReminder(R"({"x":1,"id":"a","x":2,"title":"Call","isCompleted":false,"x":3})"),
       reminders({reminder("a")})},
      {"a repeat in one item leaves the next alone",
       R"({"reminders":[{"id":"a","title":"Call","isCompleted":false,"id":"b"},)"
       R"({"id":"c","title":"Call","isCompleted":true}],"total":2,"date":"2024-05-01"})",
       reminders({reminder("b"), reminder("c", true)}, 2)},
      {"many keys, one repeated", withReminder(manyKeys), reminders({reminder("b")})},
  });
}

TEST(PayloadDecodingTest, WholeNumbers) {
  const auto total = [](std::int64_t value) { return reminders({reminder("a")}, value); };
  // The cases append the value as the decoder reports it, which is not always as written: 250e-2
  // is reported as 2.5 and 9223372036854775808.0 as 9223372036854775808, while 1e19 stays 1e19. A
  // value that is not a number is named by its kind instead, such as "a string".
  const std::string refused = "total: expected a whole number within the signed 64-bit range, found ";
  // A number is accepted whenever its value is whole and within int64, however it is spelt: 3.0
  // gives 3, 100e-2 gives 1, and -0 gives 0. Both INT64_MIN and INT64_MAX are accepted, and one
  // past INT64_MAX is refused.
  expectReminders({
      {"integer", withTotal("42"), total(42)},
      {"a fraction of zero", withTotal("3.0"), total(3)},
      {"an exponent", withTotal("1e2"), total(100)},
      {"a negative exponent", withTotal("100e-2"), total(1)},
      {"a negative exponent leaving a fraction", withTotal("250e-2"), refused + "2.5"},
      {"minus zero", withTotal("-0"), total(0)},
      {"minus zero as a fraction", withTotal("-0.0"), total(0)},
      {"the smallest", withTotal("-9223372036854775808"), total(INT64_MIN)},
      {"the largest", withTotal("9223372036854775807"), total(INT64_MAX)},
      {"a fraction", withTotal("1.5"), refused + "1.5"},
      {"one above the largest", withTotal("9223372036854775808"), refused + "9223372036854775808"},
      {"one above the largest as a fraction", withTotal("9223372036854775808.0"), refused + "9223372036854775808"},
      {"too large with an exponent", withTotal("1e19"), refused + "1e19"},
      {"too small with an exponent", withTotal("-1e19"), refused + "-1e19"},
      {"a string of digits", withTotal(R"("3")"), refused + "a string"},
      {"a boolean", withTotal("true"), refused + "a boolean"},
      {"null", withTotal("null"), refused + "null"},
  });
}

// Opens levels arrays and then closes them, so nested(3) is "[[[]]]", which adds three levels of
// depth.
std::string nested(std::size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); }

TEST(PayloadDecodingTest, Documents) {
  const std::string valid = R"({"reminders":[],"total":0,"date":"2024-05-01"})";
  // Several kinds of structural breakage share this one message, so those cases all expect it.
  const std::string structure = "not valid JSON (a bracket, brace, comma, colon or value is missing or out of place)";
  // The document's own object is the first level; the rest nest under an ignored key.
  const auto deep = [](std::size_t levels) {
    // The document's object counts as one level and nested(levels - 1) supplies the rest.
    // deep(512) therefore reaches exactly the limit and decodes, while deep(513) goes one level
    // past it.
    return R"({"reminders":[],"total":0,"date":"2024-05-01","deep":)" + nested(levels - 1) + "}";
  };
  // An empty reminders document whose date is written as `text` between the quotes.
  const auto withDate = [](const std::string& text) {
    // The text goes into the date string unchanged, so raw bytes and escape sequences reach string
    // decoding inside an otherwise valid document.
    return R"({"reminders":[],"total":0,"date":")" + text + R"("})";
  };
  const std::string badString = "not valid JSON (a string holds a bad escape or a lone surrogate)";
  // A valid document padded with spaces to exactly `size` bytes.
  const auto ofSize = [&](std::size_t size) { return valid + std::string(size - valid.size(), ' '); };
  // 16 MiB is 16777216 bytes, and the limit is inclusive: a document of exactly that size decodes,
  // and one more byte fails.
  const std::size_t sixteenMiB = std::size_t{16} * 1024 * 1024;

  expectReminders({
      {"empty", "", "empty document"},
      {"only whitespace", " \n\t ", "empty document"},
      {"a byte order mark", "\xEF\xBB\xBF" + valid, reminders({}, 0)},
      {"top-level array", "[" + valid + "]", "expected an object, found an array"},
      {"top-level string", R"("reminders")", "expected an object, found a string"},
      {"top-level null", "null", "expected an object, found null"},
      {"invalid UTF-8", withDate("2024\xFF"), "not valid UTF-8"},
      {"an encoded surrogate", withDate("\xED\xA0\x80"), "not valid UTF-8"},
      {"a lone high surrogate", withDate(R"(\ud800)"), badString},
      {"a lone low surrogate", withDate(R"(\udc00x)"), badString},
      {"a high surrogate before a letter", withDate(R"(\ud800\u0041)"), badString},
      {"a surrogate pair", withDate(R"(\ud83c\udf70)"), WidgetRemindersPayload{{}, 0, "\U0001F370"}},
      {"an escaped nul", withDate(R"(a\u0000b)"), WidgetRemindersPayload{{}, 0, std::string("a\0b", 3)}},
      {"truncated in a string", valid.substr(0, valid.find("2024") + 2), "not valid JSON (a string is not closed)"},
      {"truncated between values", valid.substr(0, 14), structure},
      {"a trailing comma", R"({"reminders":[],"total":0,"date":"d",})", structure},
      {"content after the document", valid + " {}", structure},
      {"an unescaped control character", withDate("a\tb"),
       "not valid JSON (a string holds an unescaped control character)"},
      {"a misspelt word", R"({"reminders":[],"total":0,"date":nul})",
       "not valid JSON (a word other than true, false or null)"},
      {"a number beyond a double's range, even under an ignored key",
       R"({"reminders":[],"total":0,"date":"d","x":1e400})", "not valid JSON (a number is malformed or out of range)"},
      {"an integer beyond 64 bits, even under an ignored key",
       R"({"reminders":[],"total":0,"date":"d","x":100000000000000000000})",
       "not valid JSON (a number is malformed or out of range)"},
      {"512 levels", deep(512), reminders({}, 0)},
      {"513 levels", deep(513), "nested deeper than 512 levels"},
      {"exactly 16 MiB", ofSize(sixteenMiB), reminders({}, 0)},
      {"one byte more", ofSize(sixteenMiB + 1), "larger than 16 MiB"},
  });
}

TEST(PayloadDecodingTest, SuggestionsFields) {
  // Wraps a single item into a payload whose total defaults to 1, the same total that
  // withSuggestion writes.
  const auto one = [](WidgetSuggestionItem item, std::int64_t total = 1) {
    return WidgetSuggestionsPayload{{std::move(item)}, total};
  };
  const auto withSuggestion = [](const std::string& item) { return R"({"suggestions":[)" + item + R"(],"total":1})"; };
  // Payload is named explicitly because it cannot be deduced from a braced list of cases.
  // Suggestion fields go in aggregate order: id, memoryText, memoryColor, actionLabel,
  // actionDisplayText, actionColor, status.
  expectOutcomes<WidgetSuggestionsPayload>(
      {
          {"id and status only", withSuggestion(R"({"id":"s","status":"active"})"),
           one({"s", {}, {}, {}, {}, {}, "active"})},
          {"every field",
           withSuggestion(R"({"id":"s","memoryText":"m","memoryColor":"FF9500","actionLabel":"l",)"
                          R"("actionDisplayText":"d","actionColor":"34C759","status":"done","x":0})"),
           one({"s", "m", "FF9500", "l", "d", "34C759", "done"})},
          {"a total beyond the list is kept", R"({"suggestions":[],"total":12})", WidgetSuggestionsPayload{{}, 12}},
          {"status missing", withSuggestion(R"({"id":"s"})"), "suggestions[0].status: required key is missing"},
          {"status null", withSuggestion(R"({"id":"s","status":null})"),
           "suggestions[0].status: expected a string, found null"},
          {"actionColor a number", withSuggestion(R"({"id":"s","actionColor":4886745,"status":"active"})"),
           "suggestions[0].actionColor: expected a string, found a number"},
          {"suggestions null", R"({"suggestions":null,"total":0})", "suggestions: expected an array, found null"},
          {"total missing", R"({"suggestions":[]})", "total: required key is missing"},
          {"a reminders document", R"({"reminders":[],"total":0,"date":"d"})", "suggestions: required key is missing"},
      },
      [](const std::string& text) { return decodeSuggestionsPayload(text); }, encodeSuggestionsPayload);
}

std::string readFixture(const char* name) {
  // OLVERO_TEST_DATA is the directory the fixtures live in. Binary mode reads the bytes unchanged.
  // A missing file yields an empty string, which then fails as an empty document.
  std::ifstream in(std::filesystem::path(OLVERO_TEST_DATA) / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Documents laid out as the companion writes them: pretty-printed, escapes of every kind,
// keys this side does not know.
TEST(PayloadDecodingTest, CompanionDocuments) {
  const DecodeResult<WidgetRemindersPayload> remindersResult = decodeRemindersPayload(readFixture("reminders.json"));
  ASSERT_TRUE(remindersResult.ok()) << remindersResult.error().describe();
  // The expected strings hold their non-ASCII characters as UTF-8 through the literals, so
  // whatever escapes the fixture uses must decode to exactly these bytes. Optionals the fixture
  // leaves out are written here as {}.
  EXPECT_EQ(
      remindersResult.value(),
      (WidgetRemindersPayload{{{"3F2A9C1E-0001", "Call Mum about Sunday \"lunch\"",
                                "She asked twice \u2014 don't forget \U0001F370", "4A90D9", "9:00\u202FAM", false},
                               {"3F2A9C1E-0002", "Caf\u00E9 receipts\\tax", {}, {}, {}, true},
                               {"3F2A9C1E-0003", "Water the plants", {}, {}, {}, false}},
                              3,
                              "2024-05-01"}));

  const DecodeResult<WidgetSuggestionsPayload> suggestionsResult =
      decodeSuggestionsPayload(readFixture("suggestions.json"));
  ASSERT_TRUE(suggestionsResult.ok()) << suggestionsResult.error().describe();
  EXPECT_EQ(suggestionsResult.value(),
            (WidgetSuggestionsPayload{{{"S-1", "Lena's birthday is on Friday", "FF9500", "Send a card",
                                        "Send Lena a card", "34C759", "active"},
                                       {"S-2", "Renew the passport", {}, {}, {}, {}, "dismissed"}},
                                      7}));
}

// The last bytes of a readable page, with an unreadable page right behind them: reading
// one byte past the end faults.
class BytesBeforeGuardPage {
 public:
  // Maps two read-write pages, makes the second one unreadable, and copies the bytes to the end of
  // the first, so that the last byte sits immediately before the guard.
  explicit BytesBeforeGuardPage(std::string_view bytes) : pageSize_(static_cast<std::size_t>(::sysconf(_SC_PAGESIZE))) {
    pages_ = ::mmap(nullptr, 2 * pageSize_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // Setup is refused if mapping fails, if the bytes do not fit in one page, or if protecting the
    // second page fails.
    if (pages_ == MAP_FAILED || bytes.size() > pageSize_ ||
        ::mprotect(static_cast<char*>(pages_) + pageSize_, pageSize_, PROT_NONE) != 0) {
      throw std::runtime_error("cannot set up a guard page");
    }
    // With 4096-byte pages and a 90-byte document, the copy starts at offset 4006 and its last
    // byte is at 4095, the final readable byte.
    char* start = static_cast<char*>(pages_) + pageSize_ - bytes.size();
    std::memcpy(start, bytes.data(), bytes.size());
    bytes_ = std::string_view(start, bytes.size());
  }
  // Copying is deleted so that exactly one object unmaps the pages.
  BytesBeforeGuardPage(const BytesBeforeGuardPage&) = delete;
  BytesBeforeGuardPage& operator=(const BytesBeforeGuardPage&) = delete;
  ~BytesBeforeGuardPage() { ::munmap(pages_, 2 * pageSize_); }

  // The view points into the mapping and is valid only while this object lives.
  std::string_view bytes() const { return bytes_; }

 private:
  std::size_t pageSize_;
  void* pages_;
  std::string_view bytes_;
};

// The parser reads ahead in whole blocks: bytes without spare room behind them must be
// copied first, while bytes with room are read where they are.
TEST(PayloadDecodingTest, BytesWithAndWithoutSlack) {
  const std::string document =
      R"({"reminders":[{"id":"a","title":"Call","isCompleted":false}],"total":1,"date":"2024-05-01"})";
  // Nothing readable lies past the end of guarded.bytes(), so any read beyond the document crashes
  // the test instead of passing unnoticed.
  const BytesBeforeGuardPage guarded(document);
  std::string roomy = document;
  // reserve adds spare capacity only, leaving the size unchanged, so roomy has kJsonReadSlack
  // bytes of room after its last character.
  roomy.reserve(document.size() + kJsonReadSlack);

  // Both inputs hold the same document, so they must decode to the same single-item payload
  // whichever way the parser treats them.
  for (const JsonInput& input : {JsonInput(guarded.bytes()), JsonInput(roomy)}) {
    const DecodeResult<WidgetRemindersPayload> result = decodeRemindersPayload(input);
    ASSERT_TRUE(result.ok()) << result.error().describe();
    EXPECT_EQ(result.value(), reminders({reminder("a")}));
  }
}

}  // namespace
}  // namespace olvero
