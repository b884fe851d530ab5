#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace olvero {

// Where a value sits in a document: "reminders[3].isCompleted". Top-level keys are bare,
// array elements add "[i]" and keys below the top add ".key".
//
// A path is a chain of segments on the decoding call stack: each segment points at its
// parent, so the parent must outlive it, and the text is built only when a decode fails.
// Decoding a large document therefore allocates nothing for paths.
class JsonPath {
 public:
  JsonPath() = default;  // the document itself

  JsonPath key(std::string_view name) const { return JsonPath(this, name, 0, Kind::key); }
  JsonPath index(std::size_t position) const { return JsonPath(this, {}, position, Kind::index); }

  bool isRoot() const { return kind_ == Kind::root; }
  std::string toString() const;

 private:
  enum class Kind { root, key, index };

  JsonPath(const JsonPath* parent, std::string_view name, std::size_t position, Kind kind)
      : parent_(parent), name_(name), position_(position), kind_(kind) {}

  void appendTo(std::string& out) const;

  const JsonPath* parent_ = nullptr;
  std::string_view name_;
  std::size_t position_ = 0;
  Kind kind_ = Kind::root;
};

}  // namespace olvero
