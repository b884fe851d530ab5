#pragma once

#include <simdjson.h>

#include <string>

namespace olvero {

// One value inside a parsed document. Valid only while the decode that produced it runs:
// it points into the parser that a single decode owns.
//
// Most decoding headers only forward-declare this type; the object reader includes it, as it
// walks an object's fields inline with the record's reads.
class JsonValue {
 public:
  explicit JsonValue(simdjson::dom::element element) : element_(element) {}
  simdjson::dom::element element() const { return element_; }

  // What the value is, as the failure messages name it: "a number", "a string",
  // "an object", "an array", "null", "a boolean".
  std::string_view kindDescription() const;
  // The kind, except that a number is shown as itself ("1.5"), so that a developer sees
  // which value was refused.
  std::string describe() const;

 private:
  simdjson::dom::element element_;
};

}  // namespace olvero
