#include "platform/views/MessageCatalog.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace olvero {
namespace {

constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kSwappedMagic = 0xde120495;
constexpr std::size_t kHeaderSize = 28;
// A message key with a context is "context\x04key".
constexpr char kContextSeparator = '\x04';

class CatalogBytes {
 public:
  CatalogBytes(std::string_view bytes, bool swapped) : bytes_(bytes), swapped_(swapped) {}

  std::uint32_t word(std::size_t at) const {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      const auto byte = static_cast<unsigned char>(bytes_[at + (swapped_ ? i : 3 - i)]);
      value = (value << 8) | byte;
    }
    return value;
  }

  // The `index`th string of the table at `table`: a length and an offset, the string being
  // followed by a NUL that its length leaves out.
  std::optional<std::string_view> string(std::uint32_t table, std::uint32_t index) const {
    const std::uint64_t entry = static_cast<std::uint64_t>(table) + static_cast<std::uint64_t>(index) * 8;
    if (entry + 8 > bytes_.size()) return std::nullopt;
    const std::uint64_t length = word(static_cast<std::size_t>(entry));
    const std::uint64_t offset = word(static_cast<std::size_t>(entry) + 4);
    if (offset + length + 1 > bytes_.size() || bytes_[offset + length] != '\0') return std::nullopt;
    return bytes_.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
  }

 private:
  std::string_view bytes_;
  bool swapped_;
};

std::vector<std::string> splitAtNul(std::string_view text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\0', start);
    parts.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// Whether `text` is well-formed UTF-8: no stray continuation byte, no overlong form, no
// surrogate, nothing past U+10FFFF, no sequence cut short.
bool isUtf8(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
      ++at;
      continue;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;   // the range of the byte after the lead, which rules out
    unsigned char high = 0xBF;  // overlong forms, surrogates and scalars past U+10FFFF
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      low = lead == 0xE0 ? 0xA0 : 0x80;
      high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      low = lead == 0xF0 ? 0x90 : 0x80;
      high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
      return false;
    }
    if (text.size() - at < length) return false;
    for (std::size_t i = 1; i < length; ++i) {
      const auto byte = static_cast<unsigned char>(text[at + i]);
      if (byte < (i == 1 ? low : 0x80) || byte > (i == 1 ? high : 0xBF)) return false;
    }
    at += length;
  }
  return true;
}

// The value of the header line "Name: value", or none.
std::optional<std::string_view> headerField(std::string_view header, std::string_view name) {
  std::size_t at = 0;
  while (at < header.size()) {
    std::size_t end = header.find('\n', at);
    if (end == std::string_view::npos) end = header.size();
    const std::string_view line = header.substr(at, end - at);
    if (line.size() > name.size() && line.starts_with(name) && line[name.size()] == ':') {
      std::string_view value = line.substr(name.size() + 1);
      while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
      return value;
    }
    at = end + 1;
  }
  return std::nullopt;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Checks the charset the Content-Type names and reads the plural rule.
std::optional<MessageCatalogError> readHeader(std::string_view header, LocalizationTable& table) {
  if (const auto type = headerField(header, "Content-Type")) {
    const std::size_t at = type->find("charset=");
    if (at != std::string_view::npos) {
      std::string_view charset = type->substr(at + 8);
      charset = charset.substr(0, charset.find_first_of("; \t"));
      if (!equalIgnoringCase(charset, "UTF-8") && !equalIgnoringCase(charset, "utf8") &&
          !equalIgnoringCase(charset, "CHARSET")) {
        return MessageCatalogError{"the catalog is in " + std::string(charset) + ", not UTF-8"};
      }
    }
  }
  if (const auto forms = headerField(header, "Plural-Forms")) {
    std::optional<PluralRule> rule = PluralRule::parse(*forms);
    if (!rule) {
      // A hostile header can be megabytes long: quote enough of it to recognise.
      // The header is UTF-8 by now; the cut falls between two characters.
      constexpr std::size_t kQuoted = 80;
      std::size_t cut = std::min(forms->size(), kQuoted);
      while (cut < forms->size() && cut > 0 && (static_cast<unsigned char>((*forms)[cut]) & 0xC0) == 0x80) --cut;
      const std::string quoted = std::string(forms->substr(0, cut)) + (cut < forms->size() ? "…" : "");
      return MessageCatalogError{"its Plural-Forms is not a plural rule: " + quoted};
    }
    table.pluralRule = std::move(*rule);
  }
  return std::nullopt;
}

}  // namespace

std::variant<LocalizationTable, MessageCatalogError> readMessageCatalog(std::string_view bytes) {
  if (bytes.size() < kHeaderSize) return MessageCatalogError{"not a message catalog (too short)"};
  const std::uint32_t magic = CatalogBytes(bytes, false).word(0);
  if (magic != kMagic && magic != kSwappedMagic) return MessageCatalogError{"not a message catalog"};
  const CatalogBytes catalog(bytes, magic == kSwappedMagic);
  // Revision 1 adds strings that depend on the system's format macros; the others read alike.
  if (const std::uint32_t major = catalog.word(4) >> 16; major > 1) {
    return MessageCatalogError{"message catalog revision " + std::to_string(major) + " is not supported"};
  }
  const std::uint32_t count = catalog.word(8);
  const std::uint32_t keys = catalog.word(12);
  const std::uint32_t translations = catalog.word(16);

  LocalizationTable table;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::optional<std::string_view> key = catalog.string(keys, i);
    const std::optional<std::string_view> translation = catalog.string(translations, i);
    if (!key || !translation) {
      return MessageCatalogError{"the catalog is cut short or damaged (message " + std::to_string(i + 1) + " of " +
                                 std::to_string(count) + ")"};
    }
    // Texts that are not UTF-8 cannot be shown, measured or written as JSON: the catalog is
    // refused as a whole rather than showing some messages in one language and some in another.
    if (!isUtf8(*key) || !isUtf8(*translation)) {
      return MessageCatalogError{"message " + std::to_string(i + 1) + " of " + std::to_string(count) +
                                 " is not valid UTF-8"};
    }
    if (key->empty()) {
      if (auto error = readHeader(*translation, table)) return *error;
      continue;
    }
    if (key->find(kContextSeparator) != std::string_view::npos) continue;
    const std::size_t plural = key->find('\0');
    if (plural == std::string_view::npos) {
      table.formats.emplace(std::string(*key), std::string(*translation));
    } else {
      table.pluralFormats.emplace(std::string(key->substr(0, plural)), splitAtNul(*translation));
    }
  }
  return table;
}

}  // namespace olvero
