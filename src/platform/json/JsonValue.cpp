/*
 * Words a parsed value for failure messages: its JSON kind, or for a number its value. Doubles
 * print as the shortest text that reads back the same, with JSON's exponent form.
 */
#include "platform/json/JsonValue.h"

#include <charconv>
#include <cstdint>

namespace olvero {

std::string_view JsonValue::kindDescription() const {
  switch (element_.type()) {
    case simdjson::dom::element_type::ARRAY: return "an array";
    case simdjson::dom::element_type::OBJECT: return "an object";
    case simdjson::dom::element_type::INT64:
    case simdjson::dom::element_type::UINT64:
    case simdjson::dom::element_type::DOUBLE: return "a number";
    case simdjson::dom::element_type::STRING: return "a string";
    case simdjson::dom::element_type::BOOL: return "a boolean";
    case simdjson::dom::element_type::NULL_VALUE: return "null";
  }
  // Reached only for a type value outside the listed enumerators.
  return "an unknown value";
}

std::string JsonValue::describe() const {
  switch (element_.type()) {
    case simdjson::dom::element_type::INT64: return std::to_string(element_.get_int64().value_unsafe());
    // Kept apart from the signed case: the parser keeps an integer literal above the signed 64-bit
    // range as unsigned, and it still prints exactly.
    case simdjson::dom::element_type::UINT64: return std::to_string(element_.get_uint64().value_unsafe());
    case simdjson::dom::element_type::DOUBLE: {
      // The parsed document keeps the value, not its text: print the shortest text that
      // reads back as the same double, with JSON's exponent form ("1e19", not "1e+19").
      char buffer[32];
      const auto [end, code] =
          std::to_chars(std::begin(buffer), std::end(buffer), element_.get_double().value_unsafe());
      // If the double does not fit the buffer, the kind ("a number") is shown instead of a cut-off
      // text.
      if (code != std::errc{}) {
        return std::string(kindDescription());
      }
      std::string text(std::begin(buffer), end);
      // The shortest form of 1e19 comes out as "1e+19"; erasing the one character after 'e' leaves
      // "1e19".
      if (const std::size_t plus = text.find("e+"); plus != std::string::npos) {
        text.erase(plus + 1, 1);
      }
      return text;
    }
    default: return std::string(kindDescription());
  }
}

}  // namespace olvero
