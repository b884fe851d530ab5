#pragma once

#include <optional>
#include <stdexcept>
#include <utility>
#include <variant>

#include "platform/json/DecodeError.h"

namespace olvero {

// A decoded value or the first reason it could not be decoded. The read path reports
// failures through this type only; it never throws.
template <class T>
class DecodeResult {
 public:
  using value_type = T;

  DecodeResult(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  DecodeResult(DecodeError error) : state_(std::in_place_index<1>, std::move(error)) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  const T& value() const& {
    requireValue();
    return std::get<0>(state_);
  }
  T& value() & {
    requireValue();
    return std::get<0>(state_);
  }
  T&& value() && {
    requireValue();
    return std::get<0>(std::move(state_));
  }

  const DecodeError& error() const {
    if (ok()) {
      throw std::logic_error("DecodeResult::error() was called on a successful decode");
    }
    return std::get<1>(state_);
  }

  // The value, or nothing: the extension's reads drop the reason.
  std::optional<T> toOptional() && {
    if (!ok()) {
      return std::nullopt;
    }
    return std::get<0>(std::move(state_));
  }

  bool operator==(const DecodeResult&) const = default;

 private:
  void requireValue() const {
    if (!ok()) {
      throw std::logic_error("DecodeResult::value() was called on a failed decode (" + std::get<1>(state_).describe() +
                             ")");
    }
  }

  std::variant<T, DecodeError> state_;
};

}  // namespace olvero
