#pragma once

#include <memory>
#include <utility>

namespace olvero {

// A value of type T held out of line, so that a type can hold a value of itself (a view whose
// modifier holds a view). It behaves as a T: copies compare by value. The value never changes
// after it is made, so copies may share it; that keeps copying a tree cheap and is never
// visible.
template <class T>
class Indirect {
 public:
  Indirect(T value) : value_(std::make_shared<const T>(std::move(value))) {}
  // Declared so that there is no move: a moved-from shared pointer would be null.
  Indirect(const Indirect&) = default;
  Indirect& operator=(const Indirect&) = default;

  const T& operator*() const { return *value_; }
  const T* operator->() const { return value_.get(); }

  bool operator==(const Indirect& other) const { return value_ == other.value_ || *value_ == *other.value_; }

 private:
  std::shared_ptr<const T> value_;  // never null
};

}  // namespace olvero
