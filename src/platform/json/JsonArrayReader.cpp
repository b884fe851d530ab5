/*
 * Walks a JSON array element by element, giving each visitor call the element's indexed path and
 * ending at the first failure it reports.
 */
#include "platform/json/JsonArrayReader.h"

#include "platform/json/JsonValue.h"

namespace olvero {

std::optional<DecodeError> forEachJsonElement(const JsonValue& value, const JsonPath& path,
                                              const JsonElementVisitor& visit) {
  simdjson::dom::array array;
  // get() returns a nonzero error code, read as true, when the element is not an array.
  if (value.element().get_array().get(array)) {
    return DecodeError{path.toString(), "expected an array, found " + std::string(value.kindDescription())};
  }
  std::size_t index = 0;
  for (simdjson::dom::element element : array) {
    if (std::optional<DecodeError> failure = visit(JsonValue(element), path.index(index))) {
      return failure;
    }
    ++index;
  }
  return std::nullopt;
}

}  // namespace olvero
