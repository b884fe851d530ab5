#include "platform/json/JsonLongList.h"

#include <simdjson.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/json/JsonParseFailure.h"
#include "platform/json/JsonValue.h"

namespace olvero {
namespace {

constexpr std::size_t kNone = std::string_view::npos;

// A run of the list's elements, [begin, end) in the document, and how many elements it holds
// by its commas.
struct ListWindow {
  std::size_t begin;
  std::size_t end;
  std::size_t count;
};

// Where the list lies in the document: its brackets, and its elements cut into windows.
struct LongList {
  std::size_t open = kNone;
  std::size_t close = kNone;
  std::vector<ListWindow> windows;
};

bool isJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool isBlank(std::string_view text) { return std::all_of(text.begin(), text.end(), isJsonSpace); }

// The closing quote of the string that opens at `quote`, or kNone. A quote ends the string
// unless an odd number of backslashes stands before it.
std::size_t stringEnd(std::string_view bytes, std::size_t quote) {
  std::size_t from = quote + 1;
  while (from < bytes.size()) {
    const void* found = std::memchr(bytes.data() + from, '"', bytes.size() - from);
    if (found == nullptr) return kNone;
    const auto end = static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data());
    std::size_t backslashes = 0;
    while (end - backslashes > quote + 1 && bytes[end - 1 - backslashes] == '\\') ++backslashes;
    if (backslashes % 2 == 0) return end;
    from = end + 1;
  }
  return kNone;
}

// Finds the list under `key` in the top-level object by the JSON's lexical structure alone
// (strings, brackets, commas), without checking anything else: the pieces are parsed after,
// and a document that is not JSON fails there. Nothing when the list cannot be told apart
// this way. `bytes` is the document's text, without its byte order mark.
std::optional<LongList> findLongList(std::string_view bytes, std::string_view key, std::size_t windowBytes) {
  std::size_t at = 0;
  while (at < bytes.size() && isJsonSpace(bytes[at])) ++at;
  if (at == bytes.size() || bytes[at] != '{') return std::nullopt;

  LongList list;
  int depth = 0;
  bool atKey = false;         // in the top-level object, the next string is a key
  bool afterListKey = false;  // the last key was `key`, and its value has not begun
  bool inList = false;
  std::size_t keys = 0;  // how often `key` names a member
  std::size_t windowBegin = 0;
  std::size_t commas = 0;  // in the current window
  for (; at < bytes.size() && !(depth == 0 && list.close != kNone); ++at) {
    const char c = bytes[at];
    switch (c) {
      case '"': {
        const std::size_t end = stringEnd(bytes, at);
        if (end == kNone) return std::nullopt;
        if (depth == 1 && atKey) {
          const std::string_view name = bytes.substr(at + 1, end - at - 1);
          // Only the parser can tell what a key spelled with escapes says.
          if (name.find('\\') != kNone) return std::nullopt;
          afterListKey = name == key;
          keys += afterListKey ? 1 : 0;
          atKey = false;
        } else {
          afterListKey = false;
        }
        at = end;
        break;
      }
      case '[':
        ++depth;
        if (depth == 2 && afterListKey) {
          list.open = at;
          inList = true;
          windowBegin = at + 1;
          commas = 0;
        }
        afterListKey = false;
        break;
      case '{':
        ++depth;
        atKey = depth == 1;
        afterListKey = false;
        break;
      case ']':
      case '}':
        if (inList && depth == 2) {
          list.close = at;
          inList = false;
          // A list with no element at all has no window; a last window that is blank after
          // other windows is a comma too many, which its parse refuses.
          const bool blank = isBlank(bytes.substr(windowBegin, at - windowBegin));
          if (!blank || commas > 0 || !list.windows.empty()) list.windows.push_back({windowBegin, at, commas + 1});
        }
        if (--depth < 0) return std::nullopt;
        break;
      case ',':
        if (depth == 1) {
          atKey = true;
          afterListKey = false;
        } else if (inList && depth == 2) {
          if (at - windowBegin >= windowBytes) {
            list.windows.push_back({windowBegin, at, commas + 1});
            windowBegin = at + 1;
            commas = 0;
          } else {
            ++commas;
          }
        }
        break;
      default:
        // A value of another kind under the key.
        if (depth == 1 && c != ':' && !isJsonSpace(c)) afterListKey = false;
        break;
    }
  }
  if (keys != 1 || list.open == kNone || list.close == kNone) return std::nullopt;
  return list;
}

}  // namespace

std::optional<DecodeError> parseJsonWithLongList(JsonInput input, std::string_view listKey,
                                                 const std::function<bool(const JsonValue&)>& visitRoot,
                                                 const JsonElementVisitor& visitElement,
                                                 const JsonListWindowing& windowing) {
  // The limit is the whole document's, checked before any piece is cut: an outline with the
  // list left empty is always small.
  const DecodeResult<std::string_view> document = jsonDocumentText(input.bytes());
  if (!document) return document.error();
  const std::string_view bytes = document.value();
  const auto whole = [&] { return parseJson(input, [&](const JsonValue& root) { visitRoot(root); }); };
  if (bytes.size() <= windowing.wholeDocumentBytes) return whole();
  const std::optional<LongList> list = findLongList(bytes, listKey, windowing.windowBytes);
  if (!list) return whole();

  // The document around the list, the list left empty.
  std::string outline;
  outline.reserve(bytes.size() - (list->close - list->open) + 1 + kJsonReadSlack);
  outline.append(bytes.substr(0, list->open + 1));
  outline.append(bytes.substr(list->close));
  bool rootRead = false;
  if (auto failure = parseJson(JsonInput(outline), [&](const JsonValue& root) { rootRead = visitRoot(root); })) {
    return failure;
  }
  if (!rootRead) return std::nullopt;

  // Each window as a list of its own. Its elements sit one level higher than in the document,
  // so the depth allowed is one less.
  std::size_t largest = 0;
  for (const ListWindow& window : list->windows) largest = std::max(largest, window.end - window.begin + 2);
  simdjson::dom::parser parser(largest);
  if (simdjson::error_code code = parser.allocate(largest, kMaxJsonDepth - 1)) return parseFailure(code);
  std::string text;
  text.reserve(largest + simdjson::SIMDJSON_PADDING);
  const JsonPath root;
  const JsonPath at = root.key(listKey);
  std::size_t index = 0;
  for (const ListWindow& window : list->windows) {
    text.assign(1, '[');
    text.append(bytes.substr(window.begin, window.end - window.begin));
    text.push_back(']');
    simdjson::dom::element parsed;
    if (simdjson::error_code code = parser.parse(text.data(), text.size(), false).get(parsed)) {
      return parseFailure(code);
    }
    simdjson::dom::array elements;
    // A window that holds fewer elements than its commas say had an empty one: ",,".
    if (parsed.get_array().get(elements) || elements.size() != window.count) {
      return parseFailure(simdjson::error_code::TAPE_ERROR);
    }
    for (const simdjson::dom::element element : elements) {
      if (std::optional<DecodeError> failure = visitElement(JsonValue(element), at.index(index++))) return failure;
    }
  }
  return std::nullopt;
}

}  // namespace olvero
