#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/json/DecodeError.h"
#include "platform/json/DecodeResult.h"
#include "platform/json/JsonArrayReader.h"
#include "platform/json/JsonPath.h"
#include "platform/json/JsonValue.h"

namespace olvero {

// Reads a typed record from a JSON object, one field per call, so that a record's decoder
// reads like its field table:
//
//   JsonObjectReader in(value, path);
//   in.required("id", item.id);
//   in.optional("memoryText", item.memoryText);
//   in.required("isCompleted", item.isCompleted);
//   return in.finish(std::move(item));
//
// The rules are those of the platform's decoder for typed records:
// - a required key that is missing or null fails; an optional one that is missing or null
//   is absent;
// - a value of the wrong JSON type fails, for optional fields too: a text takes only a
//   string, a boolean only true or false, an integer only a number holding exactly a whole
//   number within the signed 64-bit range (3.0 and 1e2 read, 1.5 and 1e19 do not), a list
//   only an array whose every element reads as the record;
// - keys the record does not name are ignored;
// - when a key repeats, the last occurrence wins, as in a dictionary built from the object.
//
// The first failure is kept and every later call does nothing, so the failure reported is
// the first failing field in the order the fields are read.
class JsonObjectReader {
 public:
  // Fails at once when `value` is not an object. `path` must outlive the reader.
  JsonObjectReader(const JsonValue& value, const JsonPath& path);

  void required(std::string_view key, std::string& out);
  void optional(std::string_view key, std::optional<std::string>& out);
  void required(std::string_view key, bool& out);
  void optional(std::string_view key, std::optional<bool>& out);
  void required(std::string_view key, std::int64_t& out);
  void optional(std::string_view key, std::optional<std::int64_t>& out);

  // A list of records, each read by `decodeElement(const JsonValue&, const JsonPath&)
  // -> DecodeResult<T>`.
  template <class T, class Decode>
  void required(std::string_view key, std::vector<T>& out, Decode&& decodeElement) {
    std::vector<T> items;
    if (readList(key, Presence::required, items, decodeElement)) {
      out = std::move(items);
    }
  }
  template <class T, class Decode>
  void optional(std::string_view key, std::optional<std::vector<T>>& out, Decode&& decodeElement) {
    out.reset();
    std::vector<T> items;
    if (readList(key, Presence::optional, items, decodeElement)) {
      out = std::move(items);
    }
  }

  bool failed() const { return error_.has_value(); }
  const std::optional<DecodeError>& error() const { return error_; }

  // The record, when every field read; otherwise the first failure.
  template <class T>
  DecodeResult<T> finish(T record) const {
    if (error_) {
      return *error_;
    }
    return record;
  }

 private:
  enum class Presence { required, optional };

  // Finds `key` and hands its value to `read`, unless the key is missing or null (a failure
  // when the field is required). `expected` names what a required field wanted.
  template <class Read>
  void readField(std::string_view key, Presence presence, std::string_view expected, Read&& read);
  // A text, boolean or integer field; `Field` says what it takes and how to convert it.
  template <class Field, class Out>
  void readScalar(std::string_view key, Presence presence, Out& out);
  // Whether the key held an array whose elements all read.
  // The array under `key`, when there is one to read; a failure otherwise, unless an optional
  // key is missing or null.
  bool arrayField(std::string_view key, Presence presence, simdjson::dom::array& array);

  // Whether the key held an array whose elements all read. The loop stays here, inlined with
  // the element's decoder: it runs once per item of the largest lists.
  template <class T, class Decode>
  bool readList(std::string_view key, Presence presence, std::vector<T>& items, Decode& decodeElement) {
    simdjson::dom::array array;
    if (!arrayField(key, presence, array)) return false;
    // Sized once from the element count, up to a bound: a document of tiny elements must not
    // make room for millions of large records before any of them has read.
    constexpr std::size_t kMaxReservedElements = 16384;
    items.reserve(std::min(array.size(), kMaxReservedElements));
    const JsonPath at = path_.key(key);
    std::size_t index = 0;
    for (const simdjson::dom::element element : array) {
      DecodeResult<T> decoded = decodeElement(JsonValue(element), at.index(index++));
      if (!decoded) {
        error_ = decoded.error();
        return false;
      }
      items.push_back(std::move(decoded).value());
    }
    return true;
  }
  // The value of the last field named `key`, if any.
  const simdjson::dom::element* lookUp(std::string_view key) const;
  void fail(const JsonPath& at, std::string message);

  // The object's fields, gathered in one pass so that each lookup scans a short flat list
  // instead of walking the document again. Most records fit inline.
  struct Field {
    std::string_view key;
    simdjson::dom::element value;
  };
  static constexpr std::size_t kInlineFields = 12;
  std::array<Field, kInlineFields> fields_;
  std::size_t fieldCount_ = 0;
  std::vector<Field> moreFields_;
  const JsonPath& path_;
  std::optional<DecodeError> error_;
};

}  // namespace olvero
