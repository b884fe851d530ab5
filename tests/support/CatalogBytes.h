#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace olvero::testing {

// A message catalog in the file format msgfmt writes (keys, then translations, each a table of
// lengths and offsets, then the strings), for catalogs the shipped ones do not show: damaged,
// hostile or in the other byte order. A message with the empty key is the header.
inline std::string catalogBytes(const std::vector<std::pair<std::string, std::string>>& messages,
                                bool bigEndian = false) {
  std::string out;
  const auto word = [&](std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
      const int shift = bigEndian ? 24 - 8 * i : 8 * i;
      out += static_cast<char>((value >> shift) & 0xFF);
    }
  };
  const auto count = static_cast<std::uint32_t>(messages.size());
  const std::uint32_t keys = 28;
  const std::uint32_t translations = keys + 8 * count;
  std::uint32_t at = translations + 8 * count;
  word(0x950412de);
  word(0);
  word(count);
  word(keys);
  word(translations);
  word(0);
  word(at);
  std::string strings;
  std::vector<std::uint32_t> table;
  for (const bool translated : {false, true}) {
    for (const auto& [key, translation] : messages) {
      const std::string& text = translated ? translation : key;
      table.push_back(static_cast<std::uint32_t>(text.size()));
      table.push_back(at + static_cast<std::uint32_t>(strings.size()));
      strings += text;
      strings += '\0';
    }
  }
  for (const std::uint32_t value : table) word(value);
  return out + strings;
}

}  // namespace olvero::testing
