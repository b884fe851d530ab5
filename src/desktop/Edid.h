#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace olvero {

// What a display says about itself in the first block of its EDID, the description it hands
// the graphics card over the cable: who made it, which product it is, which unit, and its name.
struct Edid {
  // The maker's three-letter PNP id ("DEL", "GSM"); absent when the letters are not A to Z.
  std::optional<std::string> make;
  std::uint16_t productCode = 0;
  // The serial number's text descriptor ("7XK2M93"), else the numeric serial number as
  // "0x0012D687" when it is not zero, as wlroots-based compositors show it.
  std::optional<std::string> serial;
  // The product name descriptor ("DELL U2720Q").
  std::optional<std::string> name;

  bool operator==(const Edid&) const = default;
};

// Reads the base block (the first 128 bytes; extension blocks are ignored). Nothing when the
// bytes are fewer, the fixed header is wrong or the checksum does not add up: a display that
// garbles its EDID names no monitor rather than a wrong one.
std::optional<Edid> parseEdid(std::span<const std::uint8_t> bytes);

}  // namespace olvero
