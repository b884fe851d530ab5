#include "platform/views/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace olvero {

namespace {
// 2^53: beyond it doubles skip whole numbers, and printing one as an integer would claim a
// precision the value does not have.
constexpr double kLargestExactWhole = 9007199254740992.0;
}  // namespace

bool isWholeNumber(double value) {
  return std::isfinite(value) && std::trunc(value) == value && std::fabs(value) <= kLargestExactWhole;
}

std::string numberText(double value) {
  if (std::isinf(value)) return value > 0 ? "infinity" : "-infinity";
  if (isWholeNumber(value)) return std::to_string(static_cast<std::int64_t>(value));
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc{} ? std::string(buffer, end) : std::string("nan");
}

}  // namespace olvero
