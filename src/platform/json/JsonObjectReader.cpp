#include "platform/json/JsonObjectReader.h"

#include <cmath>

#include "platform/json/JsonValue.h"

namespace olvero {
namespace {

using simdjson::dom::element;

// The platform builds a dictionary from the object before reading fields, so of repeated
// keys the last one is the one it sees.
std::optional<element> lookUp(simdjson::dom::object object, std::string_view key) {
  std::optional<element> found;
  for (const simdjson::dom::key_value_pair field : object) {
    if (field.key == key) {
      found = field.value;
    }
  }
  return found;
}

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
  static std::optional<std::string> convert(element value) {
    if (!value.is_string()) {
      return std::nullopt;
    }
    return std::string(value.get_string().value_unsafe());
  }
  static std::string found(element value) { return std::string(JsonValue(value).kindDescription()); }
};

// Only true and false: the platform refuses 0 and 1 for a boolean.
struct BooleanField {
  static constexpr std::string_view expected = "expected true or false";
  static std::optional<bool> convert(element value) {
    if (!value.is_bool()) {
      return std::nullopt;
    }
    return value.get_bool().value_unsafe();
  }
  static std::string found(element value) { return std::string(JsonValue(value).kindDescription()); }
};

struct IntegerField {
  static constexpr std::string_view expected = "expected a whole number within the signed 64-bit range";
  static std::optional<std::int64_t> convert(element value) { return wholeNumber(value); }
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

JsonObjectReader::JsonObjectReader(const JsonValue& value, const JsonPath& path) : object_(&value), path_(path) {
  if (!value.element().is_object()) {
    error_ = DecodeError{path.toString(), mismatch("expected an object", value.kindDescription())};
  }
}

template <class Read>
void JsonObjectReader::readField(std::string_view key, Presence presence, std::string_view expected, Read&& read) {
  if (error_) {
    return;
  }
  const JsonPath at = path_.key(key);
  const std::optional<element> value = lookUp(object_->element().get_object().value_unsafe(), key);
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
    auto converted = Field::convert(value);
    if (!converted) {
      fail(at, mismatch(Field::expected, Field::found(value)));
      return;
    }
    out = std::move(*converted);
  });
}

bool JsonObjectReader::readArray(std::string_view key, Presence presence, const JsonElementVisitor& visit) {
  bool read = false;
  readField(key, presence, kExpectedArray, [&](element value, const JsonPath& at) {
    if (std::optional<DecodeError> failure = forEachJsonElement(JsonValue(value), at, visit)) {
      error_ = std::move(failure);
      return;
    }
    read = true;
  });
  return read;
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
