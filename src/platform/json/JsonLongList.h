#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/json/DecodeError.h"
#include "platform/json/JsonArrayReader.h"
#include "platform/json/JsonDecoder.h"
#include "platform/json/JsonPath.h"

namespace olvero {

class JsonValue;

// A document larger than this is parsed in pieces when it can be. Whole, the parser's indexes
// take about three times the document's size; in pieces, a few times one window, so that the
// largest document costs little more than its own bytes.
inline constexpr std::size_t kWholeJsonDocumentBytes = std::size_t{4} << 20;
// How many bytes of the list one piece holds, give or take an element.
inline constexpr std::size_t kJsonListWindowBytes = std::size_t{1} << 20;

// When a document is parsed in pieces, and how large they are. Tests and fuzzing make both
// small, so that every way of cutting a list is tried on small documents.
struct JsonListWindowing {
  std::size_t wholeDocumentBytes = kWholeJsonDocumentBytes;
  std::size_t windowBytes = kJsonListWindowBytes;
};

// Parses a document whose top-level object holds, under `listKey`, a list that may be long,
// for a reader that takes the list's elements one at a time.
//
// A document of at most `windowing.wholeDocumentBytes` is parsed whole, and its root handed to
// `visitRoot`, which reads the list's elements itself. A larger one is parsed in pieces: the
// document with the list emptied goes to `visitRoot`, then, when that answers true (its read
// succeeded), each element of the list goes to `visitElement` at its path ("reminders[7]"),
// in order, until one fails. Every byte is parsed by the same rules either way, so a document
// fails in pieces exactly when it fails whole; only which of two failures is reported first
// may differ. A document whose list cannot be found without parsing (the key spelled with
// escapes, or given twice, or no list under it) is parsed whole.
std::optional<DecodeError> parseJsonWithLongList(JsonInput input, std::string_view listKey,
                                                 const std::function<bool(const JsonValue&)>& visitRoot,
                                                 const JsonElementVisitor& visitElement,
                                                 const JsonListWindowing& windowing = {});

// Decodes such a document with `decodeRoot(const JsonValue&, const JsonPath&) -> DecodeResult<T>`,
// which reads the list with JsonObjectReader::requiredEach(listKey, visitElement).
template <class Decode>
auto decodeJsonWithLongList(JsonInput input, std::string_view listKey, Decode&& decodeRoot,
                            const JsonElementVisitor& visitElement, const JsonListWindowing& windowing = {})
    -> std::invoke_result_t<Decode&, const JsonValue&, const JsonPath&> {
  using Result = std::invoke_result_t<Decode&, const JsonValue&, const JsonPath&>;
  std::optional<Result> result;
  const JsonPath root;
  std::optional<DecodeError> failure = parseJsonWithLongList(
      input, listKey,
      [&](const JsonValue& value) {
        result.emplace(decodeRoot(value, root));
        return result->ok();
      },
      visitElement, windowing);
  if (failure) return Result(std::move(*failure));
  return std::move(*result);
}

}  // namespace olvero
