#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace olvero {

// Reads numbers from the front of a text, as the platform's text scanner does, reduced to the
// one scan this system needs. A scan starts at the scan location and moves it past what it read.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  // An unsigned 64-bit hexadecimal integer. White space and newlines are skipped first; then an
  // optional "0x" or "0X", taken only when a hexadecimal digit follows it (so "0xZ" reads the
  // "0" alone); then the ASCII digits 0-9, a-f and A-F, up to the first other character. There
  // is no sign. A value beyond 2^64 − 1 stays at 2^64 − 1 and the rest of its digits are still
  // read. Absent, with the scan location unchanged, when no digit can be read.
  std::optional<std::uint64_t> scanHexLongLong();

  // How far the scanner has read, in bytes of the text.
  std::size_t scanLocation() const { return location_; }

 private:
  std::string_view text_;
  std::size_t location_ = 0;
};

}  // namespace olvero
