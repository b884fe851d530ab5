#include "desktop/Edid.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <numeric>

namespace olvero {
namespace {

constexpr std::size_t kBlockSize = 128;
constexpr std::array<std::uint8_t, 8> kHeader = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};

// Four 18-byte descriptors follow the timing data. One that starts with a zero pixel clock
// (two zero bytes) and a zero byte is a display descriptor: its tag is at offset 3 and up to
// 13 characters of text at offset 5, ended by a line feed and padded with spaces.
constexpr std::size_t kFirstDescriptor = 54;
constexpr std::size_t kDescriptorSize = 18;
constexpr std::size_t kDescriptorCount = 4;
constexpr std::size_t kDescriptorTextOffset = 5;
constexpr std::size_t kDescriptorTextSize = 13;
constexpr std::uint8_t kSerialTag = 0xFF;
constexpr std::uint8_t kNameTag = 0xFC;

// The maker's id: three letters of five bits each, big-endian, 1 standing for 'A'.
std::optional<std::string> makeOf(std::span<const std::uint8_t> block) {
  const unsigned packed = (static_cast<unsigned>(block[8]) << 8U) | block[9];
  std::string letters;
  for (const unsigned shift : {10U, 5U, 0U}) {
    const unsigned letter = (packed >> shift) & 0x1FU;
    if (letter < 1 || letter > 26) return std::nullopt;
    letters += static_cast<char>('A' + letter - 1);
  }
  return letters;
}

// A descriptor's text, up to its line feed, without the padding around it. Bytes outside
// printable ASCII are left out: the text ends up in a placement file and on a terminal.
std::optional<std::string> descriptorText(std::span<const std::uint8_t> descriptor) {
  std::string text;
  for (const std::uint8_t byte : descriptor.subspan(kDescriptorTextOffset, kDescriptorTextSize)) {
    if (byte == '\n') break;
    if (byte >= 0x20 && byte < 0x7F) text += static_cast<char>(byte);
  }
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::nullopt;
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::optional<std::string> descriptor(std::span<const std::uint8_t> block, std::uint8_t tag) {
  for (std::size_t i = 0; i < kDescriptorCount; ++i) {
    const auto one = block.subspan(kFirstDescriptor + i * kDescriptorSize, kDescriptorSize);
    if (one[0] == 0 && one[1] == 0 && one[2] == 0 && one[3] == tag) {
      if (auto text = descriptorText(one)) return text;
    }
  }
  return std::nullopt;
}

std::optional<std::string> numericSerial(std::span<const std::uint8_t> block) {
  const std::uint32_t serial = block[12] | (static_cast<std::uint32_t>(block[13]) << 8U) |
                               (static_cast<std::uint32_t>(block[14]) << 16U) |
                               (static_cast<std::uint32_t>(block[15]) << 24U);
  if (serial == 0) return std::nullopt;
  std::array<char, 11> text{};
  std::snprintf(text.data(), text.size(), "0x%08X", static_cast<unsigned>(serial));
  return std::string(text.data());
}

}  // namespace

std::optional<Edid> parseEdid(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kBlockSize) return std::nullopt;
  const auto block = bytes.first(kBlockSize);
  if (!std::equal(kHeader.begin(), kHeader.end(), block.begin())) return std::nullopt;
  // The block's bytes add up to a multiple of 256.
  if (std::accumulate(block.begin(), block.end(), 0U) % 256 != 0) return std::nullopt;
  Edid edid;
  edid.make = makeOf(block);
  edid.productCode = static_cast<std::uint16_t>(block[10] | (block[11] << 8U));
  edid.serial = descriptor(block, kSerialTag);
  if (!edid.serial) edid.serial = numericSerial(block);
  edid.name = descriptor(block, kNameTag);
  return edid;
}

}  // namespace olvero
