#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "platform/scanner/Scanner.h"

namespace olvero {
namespace {

constexpr std::uint64_t kMaximum = std::numeric_limits<std::uint64_t>::max();

struct HexScanCase {
  std::string_view text;
  std::optional<std::uint64_t> value;
  std::size_t location;  // where the scanner stands afterwards
};

constexpr HexScanCase kHexScanCases[] = {
    {"ff", 0xFF, 2},
    {"aBcDeF", 0xABCDEF, 6},
    {"0012G4", 0x12, 4},
    {" \t\r\n1a", 0x1A, 6},
    {"\u00A0\u3000\u2028"
     "7",
     7, 9},  // non-breaking, ideographic and line separators are skipped
    {"0x1F", 0x1F, 4},
    {"0X1f;", 0x1F, 4},
    {"0xZ", 0, 1},  // no digit after the prefix: only the "0" is read
    {"0x", 0, 1},
    {"0x0x1", 0, 3},
    {"FFFFFFFFFFFFFFFF", kMaximum, 16},
    {"10000000000000000", kMaximum, 17},      // one past 2^64 − 1
    {"123456789ABCDEF0123 4", kMaximum, 19},  // the digits after the overflow are still read
    // Nothing read: absent, and the location stays where it was
    {"", std::nullopt, 0},
    {" \n ", std::nullopt, 0},
    {"x1", std::nullopt, 0},
    {"-1", std::nullopt, 0},
    {"+1", std::nullopt, 0},
    {"#FFF", std::nullopt, 0},
    {"１", std::nullopt, 0},  // a full-width digit is no hexadecimal digit
    {"\xFF"
     "1",
     std::nullopt, 0},
};

TEST(ScannerTest, ScansOneHexadecimalInteger) {
  for (const HexScanCase& row : kHexScanCases) {
    SCOPED_TRACE(::testing::Message() << "text \"" << row.text << "\"");
    Scanner scanner(row.text);
    EXPECT_EQ(scanner.scanHexLongLong(), row.value);
    EXPECT_EQ(scanner.scanLocation(), row.location);
  }
}

TEST(ScannerTest, ScansOnFromWhereTheLastScanStopped) {
  Scanner scanner("1f 0x20\n-3");
  EXPECT_EQ(scanner.scanHexLongLong(), 0x1F);
  EXPECT_EQ(scanner.scanHexLongLong(), 0x20);
  EXPECT_EQ(scanner.scanHexLongLong(), std::nullopt);
  EXPECT_EQ(scanner.scanLocation(), 7U);
}

}  // namespace
}  // namespace olvero
