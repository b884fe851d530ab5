#pragma once

#include <cstdint>
#include <string_view>

#include "platform/views/LocalizedStringKey.h"

namespace olvero::testing {

// A key with one count interpolated, as the views build theirs: countedKey("+", 4, " more") is
// "+%lld more" with the argument 4, and moreKey(4) that overflow line.
inline LocalizedStringKey countedKey(std::string_view before, std::int64_t count, std::string_view after) {
  LocalizedStringKey::StringInterpolation interpolation(before.size() + after.size(), 1);
  interpolation.appendLiteral(before);
  interpolation.appendInterpolation(count, "%lld");
  interpolation.appendLiteral(after);
  return LocalizedStringKey(std::move(interpolation));
}

inline LocalizedStringKey moreKey(std::int64_t count) { return countedKey("+", count, " more"); }

}  // namespace olvero::testing
