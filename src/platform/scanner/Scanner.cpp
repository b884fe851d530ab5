/*
 * Skips leading white space one Unicode scalar at a time, then takes an optional prefix, then
 * builds the value from ASCII hexadecimal digits. The scan location moves only when at least one
 * digit was read.
 */
#include "platform/scanner/Scanner.h"

#include <limits>

#include "platform/text/CharacterSet.h"
#include "platform/text/UnicodeScalar.h"

namespace olvero {
namespace {

std::optional<unsigned> hexDigitValue(char c) {
  if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
  return std::nullopt;
}

}  // namespace

std::optional<std::uint64_t> Scanner::scanHexLongLong() {
  const CharacterSet skipped = CharacterSet::whitespacesAndNewlines();
  std::size_t position = location_;
  while (position < text_.size()) {
    const UnicodeScalar scalar = scalarAt(text_, position);
    if (!skipped.contains(scalar.value)) break;
    position += scalar.length;
  }

  // Past the end of the text this gives no digit, so neither the prefix test nor the digit loop
  // needs its own bounds check.
  const auto hexDigitAt = [this](std::size_t index) {
    return index < text_.size() ? hexDigitValue(text_[index]) : std::nullopt;
  };
  // With no digit after "0x", position stays on the "0". That "0" then reads as the value 0, and
  // the location stops before the "x".
  const bool hasPrefix = position + 1 < text_.size() && text_[position] == '0' &&
                         (text_[position + 1] == 'x' || text_[position + 1] == 'X') && hexDigitAt(position + 2);
  if (hasPrefix) position += 2;

  constexpr std::uint64_t kMaximum = std::numeric_limits<std::uint64_t>::max();
  std::optional<std::uint64_t> value;
  for (std::optional<unsigned> digit = hexDigitAt(position); digit; digit = hexDigitAt(++position)) {
    const std::uint64_t soFar = value.value_or(0);
    // Shifting by 4 would lose bits once soFar exceeds max >> 4, so the value sticks at the
    // maximum. Example: after sixteen "F" digits the value is 2^64 − 1, and a seventeenth digit
    // leaves it there.
    value = soFar > (kMaximum >> 4) ? kMaximum : (soFar << 4) | *digit;
  }
  if (value) location_ = position;
  return value;
}

}  // namespace olvero
