// A document too large to parse whole for a widget is parsed in pieces. The pieces must decide
// exactly as the whole does: every document here is decoded both ways, and the widget's way
// must succeed when the whole does, with the same items, and fail when it fails.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "payloads/WidgetRemindersPayloadJson.h"
#include "payloads/WidgetSuggestionsPayloadJson.h"
#include "platform/json/JsonLongList.h"

namespace olvero {
namespace {

// Enough items to go well past the size that is parsed whole, each written as `item(i)`.
template <class Item>
std::string items(Item item) {
  std::string list;
  for (std::size_t i = 0; list.size() < kWholeJsonDocumentBytes + 3 * kJsonListWindowBytes; ++i) {
    list += (i == 0 ? "" : ",\n  ") + item(i);
  }
  return list;
}

std::string reminder(std::size_t i) {
  return R"({"id": "r-)" + std::to_string(i) + R"(", "title": "Call \"Mum\", then [the shop]\\", "isCompleted": )" +
         (i % 3 == 0 ? "true" : "false") + "}";
}

std::string nested(std::size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); }

struct Decoded {
  bool ok;
  std::vector<WidgetReminderItem> reminders;
  std::int64_t total;
  std::string date;
  bool operator==(const Decoded&) const = default;
};

Decoded whole(const std::string& document) {
  auto decoded = decodeRemindersPayload(document);
  if (!decoded) return {false, {}, 0, {}};
  return {true, decoded.value().reminders, decoded.value().total, decoded.value().date};
}

Decoded inPieces(const std::string& document, const JsonListWindowing& windowing = {}) {
  std::vector<WidgetReminderItem> seen;
  auto decoded = streamRemindersPayload(
      document, [&](const WidgetReminderItem& item) { seen.push_back(item); }, windowing);
  if (!decoded) return {false, {}, 0, {}};
  EXPECT_TRUE(decoded.value().reminders.empty());
  return {true, std::move(seen), decoded.value().total, decoded.value().date};
}

TEST(LongDocumentTest, PiecesDecideAsTheWholeDocumentDoes) {
  const std::string list = items(reminder);
  const std::string tail = R"(, "total": 3, "date": "2026-03-10"})";
  const auto document = [&](const std::string& before, const std::string& after) {
    return R"({"reminders": [)" + before + list + after + "]" + tail;
  };
  // An element deep enough to reach the decoder's limit of 512 levels, or to pass it by one:
  // the top-level object and the list take two levels, the item one more.
  const std::string deepest = R"({"id": "d", "title": "t", "isCompleted": false, "x": )" + nested(509) + "}, ";
  const std::string tooDeep = R"({"id": "d", "title": "t", "isCompleted": false, "x": )" + nested(510) + "}, ";
  const struct {
    const char* name;
    std::string document;
    bool decodes;
  } cases[] = {
      {"plain", document("", ""), true},
      {"byteOrderMark", "\xEF\xBB\xBF" + document("", ""), true},
      {"emptyList", R"({"reminders": [  ], "padding": ")" + std::string(kWholeJsonDocumentBytes, 'x') + R"(")" + tail,
       true},
      {"keysAroundTheList",
       R"({"before": {"reminders": [1, 2]}, "reminders": [)" + list + R"(], "after": [[], {}])" + tail, true},
      {"deepestElement", document(deepest, ""), true},
      {"elementTooDeep", document(tooDeep, ""), false},
      {"badLastItem", document("", R"(, {"id": "x", "title": "t", "isCompleted": 0})"), false},
      {"badItemFirst", document(R"({"id": 1, "title": "t", "isCompleted": false}, )", ""), false},
      {"badLiteralInAnItem", document(R"({"id": "a", "title": "t", "isCompleted": false, "x": tru}, )", ""), false},
      {"numberOutOfRangeInAnItem", document(R"({"id": "a", "title": "t", "isCompleted": false, "x": 1e999}, )", ""),
       false},
      {"emptyElement", document("", ",,{}"), false},
      {"trailingComma", document("", ","), false},
      {"missingComma", document(R"({"id": "a", "title": "t", "isCompleted": false} )", ""), false},
      {"badLiteralAfterTheList", R"({"reminders": [)" + list + R"(], "x": nul)" + tail, false},
      {"totalMissing", R"({"reminders": [)" + list + R"(], "date": ""})", false},
      {"listTwiceTheLastWins", R"({"reminders": [], "reminders": [)" + list + "]" + tail, true},
      {"listTwiceTheLastFails", R"({"reminders": [)" + list + R"(], "reminders": 3)" + tail, false},
      {"keyWithEscapes", R"({"remind\u0065rs": [)" + list + "]" + tail, true},
      {"notAList", R"({"reminders": {"a": [)" + list + "]}" + tail, false},
      {"trailingContent", document("", "") + " {}", false},
      {"unclosedString", document("", "") + R"(")", false},
      {"unclosedList", R"({"reminders": [)" + list + tail, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_GT(c.document.size(), kWholeJsonDocumentBytes);
    const Decoded expected = whole(c.document);
    EXPECT_EQ(expected.ok, c.decodes);
    const Decoded actual = inPieces(c.document);
    EXPECT_EQ(actual.ok, expected.ok);
    EXPECT_EQ(actual.reminders.size(), expected.reminders.size());
    EXPECT_TRUE(actual == expected);
  }
}

// Small documents cut into windows of a few bytes, so that every comma of a list is a cut
// somewhere: empty elements, strings holding commas and brackets, and escapes at a cut.
TEST(LongDocumentTest, EveryWayOfCuttingAListDecidesAsTheWholeDocument) {
  const std::string item = R"({"id": "a,]\"[", "title": "t", "isCompleted": false})";
  const std::string tail = R"(, "total": 1, "date": ""})";
  const struct {
    const char* name;
    std::string list;
  } lists[] = {
      {"oneItem", item},
      {"threeItems", item + ", " + item + ",\n" + item},
      {"blank", "  "},
      {"empty", ""},
      {"emptyFirst", ", " + item},
      {"emptyBetween", item + ", , " + item},
      {"emptyBetweenTight", item + ",," + item},
      {"emptyLast", item + ", "},
      {"onlyCommas", ",,,"},
      {"badItem", item + R"(, {"id": "b", "title": "t", "isCompleted": "no"})"},
      {"notAnObject", item + ", 3"},
      {"missingComma", item + " " + item},
      {"nestedLists", item + R"(, {"id": "b", "title": "t", "isCompleted": true, "x": [[1, 2], [3, [4, 5]]]})"},
  };
  for (const auto& list : lists) {
    const std::string document = R"({"reminders": [)" + list.list + "]" + tail;
    const Decoded expected = whole(document);
    for (std::size_t window = 0; window < 12; ++window) {
      SCOPED_TRACE(std::string(list.name) + ", windows of " + std::to_string(window) + " bytes");
      EXPECT_TRUE(inPieces(document, {.wholeDocumentBytes = 0, .windowBytes = window}) == expected);
    }
  }
}

// The 16 MiB limit is the document's, byte order mark aside, whichever way it is parsed: pieces
// cut from a document one to three bytes over it are each small, yet the document fails.
TEST(LongDocumentTest, TheSizeLimitHoldsInPieces) {
  const std::string list = items(reminder);
  const std::string tail = R"(], "total": 0, "date": ""})";
  const auto ofSize = [&](std::size_t size) {
    std::string document = R"({"reminders": [)" + list;
    document.resize(size - tail.size(), ' ');
    return document + tail;
  };
  const std::string bom = "\xEF\xBB\xBF";
  const struct {
    const char* name;
    std::string document;
    bool decodes;
  } cases[] = {
      {"exactlyTheLimit", ofSize(kMaxJsonDocumentBytes), true},
      {"oneByteMore", ofSize(kMaxJsonDocumentBytes + 1), false},
      {"threeBytesMore", ofSize(kMaxJsonDocumentBytes + 3), false},
      {"byteOrderMarkAndTheLimit", bom + ofSize(kMaxJsonDocumentBytes), true},
      {"byteOrderMarkAndOneByteMore", bom + ofSize(kMaxJsonDocumentBytes + 1), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto decoded = streamRemindersPayload(c.document, [](const WidgetReminderItem&) {});
    ASSERT_EQ(decoded.ok(), c.decodes);
    if (!c.decodes) {
      EXPECT_EQ(decoded.error().describe(), "larger than 16 MiB");
    }
    EXPECT_EQ(whole(c.document).ok, c.decodes);
  }
}

TEST(LongDocumentTest, SuggestionsArePassedOnInOrder) {
  const std::string document =
      R"({"total": 9, "suggestions": [)" + items([](std::size_t i) {
        return R"({"id": ")" + std::to_string(i) + R"(", "status": ")" + (i % 2 ? "active" : "done") + R"("})";
      }) +
      "]}";
  const auto expected = decodeSuggestionsPayload(document);
  ASSERT_TRUE(expected);
  std::vector<WidgetSuggestionItem> seen;
  const auto decoded =
      streamSuggestionsPayload(document, [&](const WidgetSuggestionItem& item) { seen.push_back(item); });
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded.value().total, 9);
  EXPECT_EQ(seen, expected.value().suggestions);
}

}  // namespace
}  // namespace olvero
