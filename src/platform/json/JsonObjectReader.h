#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/json/DecodeError.h"
#include "platform/json/DecodeResult.h"
#include "platform/json/JsonKey.h"
#include "platform/json/JsonPath.h"
#include "platform/json/JsonValue.h"

namespace olvero {

// Reads a typed record from a JSON object, one field per call, so that a record's decoder
// reads like its field table:
//
//   void readReminderItem(JsonObjectReader& in, WidgetReminderItem& item) {
//     in.required("id", item.id);
//     in.optional("memoryText", item.memoryText);
//     in.required("isCompleted", item.isCompleted);
//   }
//
// and decodeJsonObject(value, path, readReminderItem) makes a DecodeResult of it. A record
// reads each key once.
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
//
// The elements of a list are read in one walk over their fields, each field looked for just
// after the one read before, where writers put it; an element in which a key turns out to
// repeat is read again by looking each key up among all the fields.
class JsonObjectReader {
 public:
  // Fails at once when `value` is not an object. `path` must outlive the reader.
  JsonObjectReader(const JsonValue& value, const JsonPath& path)
      : JsonObjectReader(value, path, Lookup::lastOfEachKey) {}

  // Inline down to the lookup, so that each call compares its key as the constant it is.
  void required(std::string_view key, std::string& out) { readScalar(key, Presence::required, Kind::text, out); }
  void optional(std::string_view key, std::optional<std::string>& out) {
    out.reset();
    readScalar(key, Presence::optional, Kind::text, out);
  }
  void required(std::string_view key, bool& out) { readScalar(key, Presence::required, Kind::boolean, out); }
  void optional(std::string_view key, std::optional<bool>& out) {
    out.reset();
    readScalar(key, Presence::optional, Kind::boolean, out);
  }
  void required(std::string_view key, std::int64_t& out) { readScalar(key, Presence::required, Kind::integer, out); }
  void optional(std::string_view key, std::optional<std::int64_t>& out) {
    out.reset();
    readScalar(key, Presence::optional, Kind::integer, out);
  }

  // A list of records. Each element is read either by `readElement(JsonObjectReader&, T&)`,
  // which reads an object's fields into a record made in place at the end of the list, or by
  // `readElement(const JsonValue&, const JsonPath&) -> DecodeResult<T>`.
  template <class T, class Read>
  void required(std::string_view key, std::vector<T>& out, Read&& readElement) {
    std::vector<T> items;
    if (readList(key, Presence::required, items, readElement)) {
      out = std::move(items);
    }
  }
  template <class T, class Read>
  void optional(std::string_view key, std::optional<std::vector<T>>& out, Read&& readElement) {
    out.reset();
    std::vector<T> items;
    if (readList(key, Presence::optional, items, readElement)) {
      out = std::move(items);
    }
  }

  // A list whose elements are handed, in order, to `visit(const JsonValue&, const JsonPath&)
  // -> std::optional<DecodeError>` instead of being kept, so that a long list costs no more
  // than one element. The first element that fails fails the read.
  template <class Visit>
  void requiredEach(std::string_view key, Visit&& visit) {
    simdjson::dom::array array;
    if (!arrayField(key, Presence::required, array)) return;
    const JsonPath at = path_.key(key);
    std::size_t index = 0;
    for (const simdjson::dom::element element : array) {
      if (std::optional<DecodeError> failure = visit(JsonValue(element), at.index(index++))) {
        error_ = std::move(failure);
        return;
      }
    }
  }

  // Reads the object `value` into `record` by `readFields` as a list reads each of its
  // elements: in writer order, and again exactly when a key turns out to repeat. `record` may
  // be reused from one element to the next, as every read sets or resets each field. The
  // failure, if any.
  template <class T>
  static std::optional<DecodeError> readRecord(const JsonValue& value, const JsonPath& at,
                                               void (*readFields)(JsonObjectReader&, T&), T& record) {
    JsonObjectReader in(value, at, Lookup::inWriterOrder);
    readFields(in, record);
    if (!in.keyReadRepeats()) return std::move(in.error_);
    record = T();
    JsonObjectReader exact(value, at);
    readFields(exact, record);
    return std::move(exact.error_);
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
  // What a field takes: a JSON string, true or false, a whole number, an array.
  enum class Kind { text, boolean, integer, list };
  // How a key is found among the object's fields.
  enum class Lookup {
    // The last field with the key, from a walk over them all: right whatever the object holds.
    lastOfEachKey,
    // The field after the one read last, where writers put it, or else the first field with
    // the key. Right unless a key repeats, which keyReadRepeats() tells once the record is read.
    inWriterOrder,
  };

  JsonObjectReader(const JsonValue& value, const JsonPath& path, Lookup lookup);

  template <class Out>
  void readScalar(std::string_view key, Presence presence, Kind kind, Out& out) {
    simdjson::dom::element value;
    if (present(key, presence, kind, value) && !convert(value, out)) failMismatch(key, kind, value);
  }
  // Finds the value under `key` when there is one to read: none after a failure, nor when the
  // key is missing or null, which fails a required field.
  bool present(std::string_view key, Presence presence, Kind kind, simdjson::dom::element& value) {
    if (error_) return false;
    const bool found = lookUp(key, value);
    if (found && !value.is_null()) return true;
    if (presence == Presence::required) failAbsent(key, kind, found);
    return false;
  }
  // Each false for a value of another JSON type.
  static bool convert(simdjson::dom::element value, std::string& out);
  static bool convert(simdjson::dom::element value, std::optional<std::string>& out);
  static bool convert(simdjson::dom::element value, bool& out);
  static bool convert(simdjson::dom::element value, std::optional<bool>& out);
  static bool convert(simdjson::dom::element value, std::int64_t& out);
  static bool convert(simdjson::dom::element value, std::optional<std::int64_t>& out);
  // "expected a string", and so on: what a field of the kind takes, as failures word it.
  static std::string_view expected(Kind kind);
  void failAbsent(std::string_view key, Kind kind, bool isNull);
  void failMismatch(std::string_view key, Kind kind, simdjson::dom::element value);

  // The array under `key`, when there is one to read; a failure otherwise, unless an optional
  // key is missing or null.
  bool arrayField(std::string_view key, Presence presence, simdjson::dom::array& array);

  // Whether the key held an array whose elements all read; `items` is left half-read when
  // not. The loop stays here, inlined with the element's reader: it runs once per item of
  // the largest lists.
  template <class T, class Read>
  bool readList(std::string_view key, Presence presence, std::vector<T>& items, Read& readElement) {
    simdjson::dom::array array;
    if (!arrayField(key, presence, array)) return false;
    // Sized once from the element count, up to 8 MiB of records: a document of tiny elements
    // must not make room for millions of large records before any of them has read, while a
    // list of tens of thousands of records is read without moving them to a larger block.
    constexpr std::size_t kMaxReservedBytes = std::size_t{8} << 20;
    items.reserve(std::min(array.size(), kMaxReservedBytes / sizeof(T)));
    const JsonPath at = path_.key(key);
    std::size_t index = 0;
    for (const simdjson::dom::element element : array) {
      if (!appendElement(JsonValue(element), at.index(index++), items, readElement)) return false;
    }
    return true;
  }

  template <class T, class Read>
  bool appendElement(const JsonValue& element, const JsonPath& at, std::vector<T>& items, Read& readElement) {
    if constexpr (std::is_invocable_v<Read&, JsonObjectReader&, T&>) {
      // Straight into the list rather than into a record of its own moved in afterwards. The
      // record comes in blank, default-initialised: emplace_back() would value-initialise it,
      // which zeroes every byte before the fields are set, and costs more than the move.
      T blank;
      T& item = items.emplace_back(std::move(blank));
      JsonObjectReader in(element, at, Lookup::inWriterOrder);
      readElement(in, item);
      if (!in.keyReadRepeats()) return keepFailure(in);
      // A key that was read also occurs elsewhere in the object, where the last must win.
      item = T();
      JsonObjectReader exact(element, at);
      readElement(exact, item);
      return keepFailure(exact);
    } else {
      DecodeResult<T> decoded = readElement(element, at);
      if (!decoded) {
        error_ = decoded.error();
        return false;
      }
      items.push_back(std::move(decoded).value());
      return true;
    }
  }
  // Takes over the failure of a nested reader, if any; whether there was none.
  bool keepFailure(JsonObjectReader& nested) {
    if (!nested.error_) return true;
    error_ = std::move(nested.error_);
    return false;
  }

  // Finds the value of the field named `key`, as `lookup_` says.
  bool lookUp(std::string_view key, simdjson::dom::element& value) {
    if (lookup_ == Lookup::inWriterOrder && next_ != end_ && sameJsonKey(next_.key(), key)) {
      value = next_.value();
      markRead(nextPosition_);
      ++next_;
      ++nextPosition_;
      return true;
    }
    return search(key, value);
  }
  bool search(std::string_view key, simdjson::dom::element& value);
  void markRead(std::size_t position) { readPositions_ |= std::uint64_t{1} << position; }
  // Whether a field left unread holds a key that was read from another field. None can when
  // every field was read, each for a different key.
  bool keyReadRepeats() const {
    return lookup_ == Lookup::inWriterOrder && readPositions_ != allPositions_ && unreadFieldRepeatsKey();
  }
  bool unreadFieldRepeatsKey() const;

  simdjson::dom::object object_;
  simdjson::dom::object::iterator end_;
  Lookup lookup_;
  // In writer order: the field after the one read last, its position, and which were read.
  simdjson::dom::object::iterator next_;
  std::size_t nextPosition_ = 0;
  std::uint64_t readPositions_ = 0;
  std::uint64_t allPositions_ = 0;
  const JsonPath& path_;
  std::optional<DecodeError> error_;
};

// A record from a JSON object, its fields read by `readFields`.
template <class T>
DecodeResult<T> decodeJsonObject(const JsonValue& value, const JsonPath& path,
                                 void (*readFields)(JsonObjectReader&, T&)) {
  T record{};
  JsonObjectReader in(value, path);
  readFields(in, record);
  return in.finish(std::move(record));
}

}  // namespace olvero
