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
    if (c == '%') key_ += '%';
  }
}

void LocalizedStringKey::StringInterpolation::appendInterpolation(std::int64_t value, std::string_view specifier) {
  key_ += specifier;
  arguments_.push_back(value);
}

}  // namespace olvero
