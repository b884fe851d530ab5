#include "platform/json/JsonObjectReader.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "platform/json/JsonValue.h"

namespace olvero {
namespace {

using simdjson::dom::element;

// A number that is exactly a whole number within the signed 64-bit range, whatever its
// spelling: the platform reads 3.0, 1e2 and -0 as integers. simdjson keeps an integer
// literal above INT64_MAX as unsigned, which is out of range by construction.
std::optional<std::int64_t> wholeNumber(element value) {
  constexpr double kTwoToThe63 = 9223372036854775808.0;
  switch (value.type()) {
    case simdjson::dom::element_type::INT64: return value.get_int64().value_unsafe();
    case simdjson::dom::element_type::DOUBLE: {
      const double number = value.get_double().value_unsafe();
      if (number >= -kTwoToThe63 && number < kTwoToThe63 && std::trunc(number) == number) {
        return static_cast<std::int64_t>(number);
      }
      return std::nullopt;
    }
    default: return std::nullopt;
  }
}

struct TextField {
  static constexpr std::string_view expected = "expected a string";
  // Straight into the field: a decode of a large list spends much of its time copying texts.
  template <class Out>
  static bool convert(element value, Out& out) {
    std::string_view text;
    if (value.get_string().get(text)) return false;
    if constexpr (std::is_same_v<Out, std::string>) {
      out.assign(text);
    } else {
      out.emplace(text);
    }
    return true;
  }
  static std::string found(element value) { return std::string(JsonValue(value).kindDescription()); }
};

// Only true and false: the platform refuses 0 and 1 for a boolean.
struct BooleanField {
  static constexpr std::string_view expected = "expected true or false";
  template <class Out>
  static bool convert(element value, Out& out) {
    bool flag = false;
    if (value.get_bool().get(flag)) return false;
    out = flag;
    return true;
  }
  static std::string found(element value) { return std::string(JsonValue(value).kindDescription()); }
};

struct IntegerField {
  static constexpr std::string_view expected = "expected a whole number within the signed 64-bit range";
  template <class Out>
  static bool convert(element value, Out& out) {
    const std::optional<std::int64_t> number = wholeNumber(value);
    if (number) out = *number;
    return number.has_value();
  }
  // The refused number itself, which tells "1.5" from "1e19".
  static std::string found(element value) { return JsonValue(value).describe(); }
};

constexpr std::string_view kExpectedArray = "expected an array";

std::string mismatch(std::string_view expected, std::string_view found) {
  std::string message(expected);
  message += ", found ";
  message += found;
  return message;
}

}  // namespace

JsonObjectReader::JsonObjectReader(const JsonValue& value, const JsonPath& path) : path_(path) {
  simdjson::dom::object object;
  if (value.element().get_object().get(object)) {
    error_ = DecodeError{path.toString(), mismatch("expected an object", value.kindDescription())};
    return;
  }
  for (const simdjson::dom::key_value_pair field : object) {
    if (fieldCount_ < kInlineFields) {
      fields_[fieldCount_++] = {field.key, field.value};
    } else {
      moreFields_.push_back({field.key, field.value});
    }
  }
}

// The platform builds a dictionary from the object before reading fields, so of repeated
// keys the last one is the one it sees: search from the end.
const element* JsonObjectReader::lookUp(std::string_view key) const {
  for (auto field = moreFields_.rbegin(); field != moreFields_.rend(); ++field) {
    if (field->key == key) return &field->value;
  }
  for (std::size_t i = fieldCount_; i-- > 0;) {
    if (fields_[i].key == key) return &fields_[i].value;
  }
  return nullptr;
}

template <class Read>
void JsonObjectReader::readField(std::string_view key, Presence presence, std::string_view expected, Read&& read) {
  if (error_) {
    return;
  }
  const JsonPath at = path_.key(key);
  const element* value = lookUp(key);
  if (!value) {
    if (presence == Presence::required) {
      fail(at, "required key is missing");
    }
    return;
  }
  if (value->is_null()) {
    if (presence == Presence::required) {
      fail(at, mismatch(expected, "null"));
    }
    return;
  }
  read(*value, at);
}

void JsonObjectReader::fail(const JsonPath& at, std::string message) {
  error_ = DecodeError{at.toString(), std::move(message)};
}

template <class Field, class Out>
void JsonObjectReader::readScalar(std::string_view key, Presence presence, Out& out) {
  readField(key, presence, Field::expected, [&](element value, const JsonPath& at) {
    if (!Field::convert(value, out)) {
      fail(at, mismatch(Field::expected, Field::found(value)));
      return;
    }
  });
}

bool JsonObjectReader::arrayField(std::string_view key, Presence presence, simdjson::dom::array& array) {
  bool found = false;
  readField(key, presence, kExpectedArray, [&](element value, const JsonPath& at) {
    if (value.get_array().get(array)) {
      fail(at, mismatch(kExpectedArray, JsonValue(value).kindDescription()));
      return;
    }
    found = true;
  });
  return found;
}

void JsonObjectReader::required(std::string_view key, std::string& out) {
  readScalar<TextField>(key, Presence::required, out);
}

void JsonObjectReader::optional(std::string_view key, std::optional<std::string>& out) {
  out.reset();
  readScalar<TextField>(key, Presence::optional, out);
}

void JsonObjectReader::required(std::string_view key, bool& out) {
  readScalar<BooleanField>(key, Presence::required, out);
}

void JsonObjectReader::optional(std::string_view key, std::optional<bool>& out) {
  out.reset();
  readScalar<BooleanField>(key, Presence::optional, out);
}

void JsonObjectReader::required(std::string_view key, std::int64_t& out) {
  readScalar<IntegerField>(key, Presence::required, out);
}

void JsonObjectReader::optional(std::string_view key, std::optional<std::int64_t>& out) {
  out.reset();
  readScalar<IntegerField>(key, Presence::optional, out);
}

}  // namespace olvero
