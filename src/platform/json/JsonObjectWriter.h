#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace olvero {

// Writes a record as a JSON object, keys in the order of the calls, so that a record's
// encoder reads like its field table. An absent optional field leaves its key out: readers
// treat a missing key and null alike, and a missing key is what the companion writes.
class JsonObjectWriter {
 public:
  template <class V>
  JsonObjectWriter& required(std::string_view key, const V& value) {
    object_[std::string(key)] = value;
    return *this;
  }

  template <class V>
  JsonObjectWriter& optional(std::string_view key, const std::optional<V>& value) {
    if (value) {
      object_[std::string(key)] = *value;
    }
    return *this;
  }

  // A list of records, each written by `encodeElement(const T&) -> nlohmann::ordered_json`.
  template <class T, class Encode>
  JsonObjectWriter& required(std::string_view key, const std::vector<T>& items, Encode&& encodeElement) {
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const T& item : items) {
      array.push_back(encodeElement(item));
    }
    object_[std::string(key)] = std::move(array);
    return *this;
  }

  // The object written so far; the writer is left empty.
  nlohmann::ordered_json take() { return std::exchange(object_, nlohmann::ordered_json::object()); }

 private:
  nlohmann::ordered_json object_ = nlohmann::ordered_json::object();
};

// Compact JSON text. Texts must be valid UTF-8 (decoded ones always are); other bytes are a
// broken invariant and throw nlohmann::json::type_error rather than write a document no
// reader accepts.
inline std::string jsonText(const nlohmann::ordered_json& value) { return value.dump(); }

}  // namespace olvero
