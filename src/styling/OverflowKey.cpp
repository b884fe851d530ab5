/*
 * Builds the large widget's overflow line as a localizable key whose one argument is the count
 * left out.
 */
#include "styling/OverflowKey.h"

#include <utility>

namespace olvero {

std::optional<LocalizedStringKey> overflowKey(std::int64_t total, std::int64_t shown) {
  if (total <= shown) return std::nullopt;
  LocalizedStringKey::StringInterpolation interpolation(6, 1);
  interpolation.appendLiteral("+");
  // With total 10 and shown 6 the argument is 4.
  interpolation.appendInterpolation(total - shown, "%lld");
  interpolation.appendLiteral(" more");
  return LocalizedStringKey(std::move(interpolation));
}

}  // namespace olvero
