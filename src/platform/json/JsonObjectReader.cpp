#include "platform/json/JsonObjectReader.h"

#include <cmath>
#include <limits>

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

std::string mismatch(std::string_view expected, std::string_view found) {
  std::string message(expected);
  message += ", found ";
  message += found;
  return message;
}

// Objects of more fields than this are always read the exact way: which fields were read is
// kept as the bits of one word.
constexpr std::size_t kMaxFieldsInWriterOrder = std::numeric_limits<std::uint64_t>::digits;

}  // namespace

JsonObjectReader::JsonObjectReader(const JsonValue& value, const JsonPath& path, Lookup lookup)
    : lookup_(lookup), path_(path) {
  if (value.element().get_object().get(object_)) {
    error_ = DecodeError{path.toString(), mismatch("expected an object", value.kindDescription())};
    lookup_ = Lookup::lastOfEachKey;
    return;
  }
  end_ = object_.end();
  next_ = object_.begin();
  const std::size_t count = object_.size();
  if (count > kMaxFieldsInWriterOrder) {
    lookup_ = Lookup::lastOfEachKey;
  } else {
    allPositions_ = count == kMaxFieldsInWriterOrder ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
  }
}

bool JsonObjectReader::search(std::string_view key, element& value) {
  bool found = false;
  std::size_t position = 0;
  for (auto field = object_.begin(); field != end_; ++field, ++position) {
    if (!sameJsonKey(field.key(), key)) continue;
    value = field.value();
    found = true;
    if (lookup_ == Lookup::inWriterOrder) {
      // The first will do: keyReadRepeats() tells afterwards whether it was the only one.
      markRead(position);
      next_ = field;
      ++next_;
      nextPosition_ = position + 1;
      return true;
    }
  }
  // The platform builds a dictionary from the object before reading fields, so of repeated
  // keys the last one is the one it sees.
  return found;
}

bool JsonObjectReader::unreadFieldRepeatsKey() const {
  const auto wasRead = [&](std::size_t position) { return (readPositions_ >> position) & 1; };
  std::size_t unreadPosition = 0;
  for (auto unread = object_.begin(); unread != end_; ++unread, ++unreadPosition) {
    if (wasRead(unreadPosition)) continue;
    std::size_t readPosition = 0;
    for (auto read = object_.begin(); read != end_; ++read, ++readPosition) {
      if (wasRead(readPosition) && sameJsonKey(read.key(), unread.key())) return true;
    }
  }
  return false;
}

// Texts go straight into the field: a decode of a large list spends much of its time copying
// them.
bool JsonObjectReader::convert(element value, std::string& out) {
  std::string_view text;
  if (value.get_string().get(text)) return false;
  out.assign(text);
  return true;
}

bool JsonObjectReader::convert(element value, std::optional<std::string>& out) {
  std::string_view text;
  if (value.get_string().get(text)) return false;
  out.emplace(text);
  return true;
}

// Only true and false: the platform refuses 0 and 1 for a boolean.
bool JsonObjectReader::convert(element value, bool& out) { return !value.get_bool().get(out); }

bool JsonObjectReader::convert(element value, std::optional<bool>& out) {
  bool flag = false;
  if (!convert(value, flag)) return false;
  out = flag;
  return true;
}

bool JsonObjectReader::convert(element value, std::int64_t& out) {
  const std::optional<std::int64_t> number = wholeNumber(value);
  if (number) out = *number;
  return number.has_value();
}

bool JsonObjectReader::convert(element value, std::optional<std::int64_t>& out) {
  out = wholeNumber(value);
  return out.has_value();
}

std::string_view JsonObjectReader::expected(Kind kind) {
  switch (kind) {
    case Kind::text: return "expected a string";
    case Kind::boolean: return "expected true or false";
    case Kind::integer: return "expected a whole number within the signed 64-bit range";
    case Kind::list: return "expected an array";
  }
  return "expected a value";
}

void JsonObjectReader::failAbsent(std::string_view key, Kind kind, bool isNull) {
  error_ = DecodeError{path_.key(key).toString(),
                       isNull ? mismatch(expected(kind), "null") : std::string("required key is missing")};
}

void JsonObjectReader::failMismatch(std::string_view key, Kind kind, element value) {
  // A refused number is shown as itself, which tells "1.5" from "1e19".
  const std::string found =
      kind == Kind::integer ? JsonValue(value).describe() : std::string(JsonValue(value).kindDescription());
  error_ = DecodeError{path_.key(key).toString(), mismatch(expected(kind), found)};
}

bool JsonObjectReader::arrayField(std::string_view key, Presence presence, simdjson::dom::array& array) {
  element value;
  if (!present(key, presence, Kind::list, value)) return false;
  if (value.get_array().get(array)) {
    failMismatch(key, Kind::list, value);
    return false;
  }
  return true;
}

}  // namespace olvero
