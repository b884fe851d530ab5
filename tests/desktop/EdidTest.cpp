/*
 * Checks parseEdid, which reads maker, product code, serial and name from a display's 128-byte
 * EDID base block. It also checks monitorIdentity and mutterMonitorIdentity, which build the
 * identity string a monitor is named by. EdidBlock assembles base blocks field by field and writes
 * the checksum in bytes(), so each case changes one field. A random-input test requires every
 * block with a valid header and checksum to parse. The last test requires mutter's printed fields
 * to give the same identity as the parsed block.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "desktop/Edid.h"
#include "desktop/MonitorIdentity.h"

namespace olvero {
namespace {

// A base block made field by field, its checksum made last, as a display's firmware has it.
class EdidBlock {
 public:
  // The eight header bytes come first and every other byte starts at zero until set.
  EdidBlock() {
    bytes_ = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
    bytes_.resize(128);
    bytes_[18] = 1;  // version 1.4
    bytes_[19] = 4;
  }

  // Packs three letters into five bits each, A as 1, stored high byte first. For example, A, B, C
  // give (1 << 10) | (2 << 5) | 3 = 1091, written as 0x04 then 0x43.
  EdidBlock& make(const char (&letters)[4]) {
    const auto code = [&](int i) { return static_cast<unsigned>(letters[i] - 'A' + 1); };
    const unsigned packed = (code(0) << 10U) | (code(1) << 5U) | code(2);
    bytes_[8] = static_cast<std::uint8_t>(packed >> 8U);
    bytes_[9] = static_cast<std::uint8_t>(packed & 0xFFU);
    return *this;
  }
  // The product code is stored low byte first, unlike the maker.
  EdidBlock& product(std::uint16_t code) {
    bytes_[10] = static_cast<std::uint8_t>(code & 0xFFU);
    bytes_[11] = static_cast<std::uint8_t>(code >> 8U);
    return *this;
  }
  // The numeric serial fills bytes 12 to 15, least significant first.
  EdidBlock& serialNumber(std::uint32_t serial) {
    for (int i = 0; i < 4; ++i) bytes_[12 + i] = static_cast<std::uint8_t>(serial >> (8U * i));
    return *this;
  }
  // A display descriptor in one of the four slots: up to 13 characters, then a line feed and
  // spaces.
  EdidBlock& descriptor(int slot, std::uint8_t tag, std::string_view text) {
    // The four 18-byte slots start at byte 54. Zeroing the slot leaves a pixel clock of zero,
    // which marks a descriptor rather than a timing. Byte 3 holds the tag and the text starts at
    // byte 5.
    const std::size_t at = 54 + 18 * static_cast<std::size_t>(slot);
    std::fill_n(bytes_.begin() + static_cast<std::ptrdiff_t>(at), 18, 0);
    bytes_[at + 3] = tag;
    for (std::size_t i = 0; i < 13; ++i) {
      // Text shorter than 13 characters is followed by one line feed and then spaces; 13
      // characters leave no room for the line feed.
      bytes_[at + 5 + i] = i < text.size() ? static_cast<std::uint8_t>(text[i]) : (i == text.size() ? '\n' : ' ');
    }
    return *this;
  }
  // A detailed timing in a slot: a non-zero pixel clock (148.5 MHz).
  EdidBlock& timing(int slot) {
    const std::size_t at = 54 + 18 * static_cast<std::size_t>(slot);
    bytes_[at] = 0x02;
    bytes_[at + 1] = 0x3A;
    return *this;
  }
  EdidBlock& set(std::size_t at, std::uint8_t value) {
    bytes_[at] = value;
    return *this;
  }

  // Works on a copy, so the builder can be changed and reused. The last byte makes all 128 sum to
  // 0 modulo 256: a sum of 300 gives 300 % 256 = 44 and a checksum of 212. The outer % 256 turns
  // 256 into 0.
  std::vector<std::uint8_t> bytes() const {
    std::vector<std::uint8_t> block = bytes_;
    unsigned sum = 0;
    for (std::size_t i = 0; i < 127; ++i) sum += block[i];
    block[127] = static_cast<std::uint8_t>((256 - sum % 256) % 256);
    return block;
  }

 private:
  std::vector<std::uint8_t> bytes_;
};

// A timing in slot 0, a text serial in slot 1, a name in slot 2 and an empty descriptor tagged
// 0xFD in slot 3.
EdidBlock dell() {
  return EdidBlock()
      .make("DEL")
      .product(0x4143)
      .serialNumber(0x4C4D3132)
      .timing(0)
      .descriptor(1, 0xFF, "7XK2M93")
      .descriptor(2, 0xFC, "DELL U2720Q")
      .descriptor(3, 0xFD, "");
}

std::vector<std::uint8_t> withBrokenChecksum(std::vector<std::uint8_t> bytes) {
  // The block's sum becomes 1 modulo 256, so the checksum fails.
  bytes[127] = static_cast<std::uint8_t>(bytes[127] + 1);
  return bytes;
}

std::vector<std::uint8_t> withExtensionBlock(std::vector<std::uint8_t> bytes) {
  bytes.resize(256, 0xAB);  // an extension's bytes, not summed with the base block
  return bytes;
}

std::vector<std::uint8_t> cut(std::vector<std::uint8_t> bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

TEST(EdidTest, ReadsWhoTheDisplayIsOrNothing) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::optional<Edid> expected;
  };
  const Edid dellRead{.make = "DEL", .productCode = 0x4143, .serial = "7XK2M93", .name = "DELL U2720Q"};
  // Cases this table relies on: a numeric serial prints as 0x and eight upper-case hex digits, and
  // a zero serial counts as none. Texts lose padding and unprintable bytes, and one left empty
  // counts as none. A non-zero clock at byte 54 turns slot 0 into a timing, so its name is not
  // read.
  const Case cases[] = {
      {"text serial wins over the number", dell().bytes(), dellRead},
      {"numeric serial only",
       EdidBlock().make("GSM").product(0x5B09).serialNumber(0x0001E240).descriptor(0, 0xFC, "LG HDR 4K").bytes(),
       Edid{.make = "GSM", .productCode = 0x5B09, .serial = "0x0001E240", .name = "LG HDR 4K"}},
      {"no serial at all", EdidBlock().make("AUO").product(0x243D).bytes(),
       Edid{.make = "AUO", .productCode = 0x243D, .serial = std::nullopt, .name = std::nullopt}},
      {"thirteen characters fill the descriptor without a line feed",
       EdidBlock().make("SAM").descriptor(0, 0xFC, "ABCDEFGHIJKLM").bytes(),
       Edid{.make = "SAM", .productCode = 0, .serial = std::nullopt, .name = "ABCDEFGHIJKLM"}},
      {"padding and bytes that are not printable are left out",
       EdidBlock()
           .make("SAM")
           .descriptor(0, 0xFC,
                       "  S\x01"
                       "24\x90 ")
           .descriptor(1, 0xFF, "   ")
           .bytes(),
       Edid{.make = "SAM", .productCode = 0, .serial = std::nullopt, .name = "S24"}},
      {"a timing is not a descriptor", EdidBlock().make("SAM").descriptor(0, 0xFC, "S24").set(54, 0x02).bytes(),
       Edid{.make = "SAM", .productCode = 0, .serial = std::nullopt, .name = std::nullopt}},
      {"letters outside A to Z give no maker", EdidBlock().set(8, 0).set(9, 0).descriptor(0, 0xFC, "Beamer").bytes(),
       Edid{.make = std::nullopt, .productCode = 0, .serial = std::nullopt, .name = "Beamer"}},
      {"extension blocks are not read", withExtensionBlock(dell().bytes()), dellRead},
      {"bad checksum", withBrokenChecksum(dell().bytes()), std::nullopt},
      {"bad header", dell().set(0, 0xFF).bytes(), std::nullopt},
      {"zeros", std::vector<std::uint8_t>(128, 0), std::nullopt},
      {"truncated", cut(dell().bytes(), 127), std::nullopt},
      {"only the header", cut(dell().bytes(), 8), std::nullopt},
      {"empty", {}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parseEdid(c.bytes), c.expected) << c.name;
  }
}

// The fixed seed makes every run feed the same blocks; any serial or name read must be at most 13
// printable ASCII characters.
TEST(EdidTest, GarbageWithAValidHeaderAndChecksumNeverFails) {
  std::mt19937 random(1);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 2000; ++round) {
    EdidBlock block;
    for (std::size_t i = 8; i < 127; ++i) block.set(i, static_cast<std::uint8_t>(byte(random)));
    // Descriptors with zero pixel clocks in every slot, so that their texts are read too.
    if (round % 2 == 0) {
      // On even rounds every slot gets a zero pixel clock and a zero byte 2, so random tags and
      // texts are read as descriptors.
      for (int slot = 0; slot < 4; ++slot) block.set(54 + 18 * slot, 0).set(55 + 18 * slot, 0).set(56 + 18 * slot, 0);
    }
    const auto edid = parseEdid(block.bytes());
    ASSERT_TRUE(edid.has_value());
    for (const auto& text : {edid->serial, edid->name}) {
      if (!text) continue;
      EXPECT_LE(text->size(), 13u);
      EXPECT_EQ(text->find_first_not_of(" !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
                                        "abcdefghijklmnopqrstuvwxyz{|}~"),
                std::string::npos);
    }
  }
}

// Maker, name and serial are joined by spaces; without a name the product code stands in as 0x and
// four upper-case hex digits. Without both maker and name the identity is empty even when a serial
// exists.
TEST(EdidTest, IdentityIsMakeNameAndSerial) {
  struct Case {
    const char* name;
    Edid edid;
    const char* expected;
  };
  const Case cases[] = {
      {"all offered",
       {.make = "DEL", .productCode = 0x4143, .serial = "7XK2M93", .name = "DELL U2720Q"},
       "DEL DELL U2720Q 7XK2M93"},
      {"no serial",
       {.make = "DEL", .productCode = 0x4143, .serial = std::nullopt, .name = "DELL U2720Q"},
       "DEL DELL U2720Q"},
      {"no name: the product code",
       {.make = "AUO", .productCode = 0x243D, .serial = "0x00000001", .name = std::nullopt},
       "AUO 0x243D 0x00000001"},
      {"no maker", {.make = std::nullopt, .productCode = 7, .serial = "42", .name = "Beamer"}, "Beamer 42"},
      {"neither maker nor name", {.make = std::nullopt, .productCode = 7, .serial = "42", .name = std::nullopt}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(monitorIdentity(c.edid), c.expected) << c.name;
  }
}

// What mutter gives for a display (its vendor, product and serial, printed from the same EDID)
// names it as the EDID read here does: a placement written on X11 holds in a GNOME session.
TEST(EdidTest, MutterNamesADisplayAsItsEdidDoes) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* vendor;  // as mutter prints them
    const char* product;
    const char* serial;
  };
  // mutter's strings differ from the parser's: lower-case hex serials, 0x00000000 for no serial,
  // raw padding and control bytes, and @@@ for letters outside A to Z. Each must still give the
  // parsed identity.
  const Case cases[] = {
      {"all offered", dell().bytes(), "DEL", "DELL U2720Q", "7XK2M93"},
      {"numeric serial",
       EdidBlock().make("GSM").product(0x5B09).serialNumber(0x0001E2AB).descriptor(0, 0xFC, "LG HDR 4K").bytes(), "GSM",
       "LG HDR 4K", "0x0001e2ab"},
      {"no name, no serial", EdidBlock().make("AUO").product(0x243D).bytes(), "AUO", "0x243d", "0x00000000"},
      {"thirteen characters without a line feed",
       EdidBlock().make("SAM").descriptor(0, 0xFC, "ABCDEFGHIJKLM").descriptor(1, 0xFF, "H4ZR30 ").bytes(), "SAM",
       "ABCDEFGHIJKLM", "H4ZR30 "},
      {"padding before the text and a control byte",
       EdidBlock()
           .make("SAM")
           .descriptor(0, 0xFC,
                       "  S\x01"
                       "24")
           .bytes(),
       "SAM",
       "  S\x01"
       "24",
       "0x00000000"},
      {"letters outside A to Z", EdidBlock().set(8, 0).set(9, 0).serialNumber(42).descriptor(0, 0xFC, "Beamer").bytes(),
       "@@@", "Beamer", "0x0000002a"},
      {"letters outside A to Z and no name", EdidBlock().set(8, 0).set(9, 0).product(7).serialNumber(42).bytes(), "@@@",
       "0x0007", "0x0000002a"},
  };
  for (const Case& c : cases) {
    const auto edid = parseEdid(c.bytes);
    ASSERT_TRUE(edid) << c.name;
    EXPECT_EQ(mutterMonitorIdentity(c.vendor, c.product, c.serial), monitorIdentity(*edid)) << c.name;
  }
}

}  // namespace
}  // namespace olvero
