#pragma once

#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/json/DecodeError.h"
#include "platform/json/DecodeResult.h"
#include "platform/json/JsonPath.h"

namespace olvero {

class JsonValue;

// Reads one element at its path; a failure ends the walk.
using JsonElementVisitor = std::function<std::optional<DecodeError>(const JsonValue&, const JsonPath&)>;

// Walks the elements of the array `value` in order, each at path "[i]" below `path`, and
// stops at the first failure. Fails with "expected an array, found ..." for any other value.
std::optional<DecodeError> forEachJsonElement(const JsonValue& value, const JsonPath& path,
                                              const JsonElementVisitor& visit);

// A visitor that decodes each element with `decodeElement(const JsonValue&, const JsonPath&)
// -> DecodeResult<T>` and appends it to `out`.
template <class T, class Decode>
JsonElementVisitor appendingTo(std::vector<T>& out, Decode& decodeElement) {
  return [&out, &decodeElement](const JsonValue& element, const JsonPath& at) -> std::optional<DecodeError> {
    DecodeResult<T> decoded = decodeElement(element, at);
    if (!decoded) {
      return decoded.error();
    }
    out.push_back(std::move(decoded).value());
    return std::nullopt;
  };
}

// A whole JSON array as a list of records: every element must decode, or the list fails
// with the first element's failure.
template <class Decode>
auto decodeJsonArray(const JsonValue& value, const JsonPath& path, Decode&& decodeElement) -> DecodeResult<
    std::vector<typename std::invoke_result_t<Decode&, const JsonValue&, const JsonPath&>::value_type>> {
  using T = typename std::invoke_result_t<Decode&, const JsonValue&, const JsonPath&>::value_type;
  std::vector<T> items;
  if (std::optional<DecodeError> failure = forEachJsonElement(value, path, appendingTo(items, decodeElement))) {
    return std::move(*failure);
  }
  return items;
}

}  // namespace olvero
