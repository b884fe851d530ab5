/*
 * Builds a key and its arguments piece by piece, escaping literal percent signs and writing one
 * specifier per interpolated value. It also finds the count among the arguments.
 */
#include "platform/views/LocalizedStringKey.h"

namespace olvero {

LocalizedStringKey::StringInterpolation::StringInterpolation(std::size_t literalCapacity,
                                                             std::size_t interpolationCount) {
  // Room for the literal text and a short specifier per value ("%lld").
  key_.reserve(literalCapacity + 4 * interpolationCount);
  arguments_.reserve(interpolationCount);
}

void LocalizedStringKey::StringInterpolation::appendLiteral(std::string_view literal) {
  for (const char c : literal) {
    key_ += c;
    // A literal "50%" becomes "50%%", which formatString turns back into one percent sign.
    if (c == '%') key_ += '%';
  }
}

void LocalizedStringKey::StringInterpolation::appendInterpolation(std::int64_t value, std::string_view specifier) {
  key_ += specifier;
  arguments_.emplace_back(value);
}

void LocalizedStringKey::StringInterpolation::appendInterpolation(std::string_view text) {
  key_ += "%@";
  arguments_.emplace_back(std::string(text));
}

std::optional<std::int64_t> LocalizedStringKey::count() const {
  for (const Argument& argument : arguments_) {
    // Text arguments are skipped, so for "%@ has %lld" the count is the integer, not the name.
    if (const auto* integer = std::get_if<std::int64_t>(&argument)) return *integer;
  }
  return std::nullopt;
}

}  // namespace olvero
