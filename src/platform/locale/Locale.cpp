#include "platform/locale/Locale.h"

#include <algorithm>
#include <array>
#include <vector>

namespace olvero {
namespace {

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool isAsciiAlphanumeric(char c) { return isAsciiLetter(c) || isAsciiDigit(c); }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string lowered(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), lower);
  return out;
}
std::string uppered(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), upper);
  return out;
}

bool allOf(std::string_view text, bool (*test)(char)) {
  return !text.empty() && std::all_of(text.begin(), text.end(), test);
}
bool lettersOfLength(std::string_view text, std::size_t low, std::size_t high) {
  return text.size() >= low && text.size() <= high && allOf(text, isAsciiLetter);
}

std::vector<std::string_view> split(std::string_view text, bool (*isSeparator)(char)) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || isSeparator(text[i])) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

bool isSubtagSeparator(char c) { return c == '-' || c == '_'; }

// The languages written from right to left when no script says otherwise: Arabic, Aramaic,
// Central Kurdish, Divehi, Persian, Hebrew (and its withdrawn code), Kashmiri, N'Ko, Pashto,
// Sindhi, Syriac, Uyghur, Urdu, Yiddish, Mazanderani.
constexpr std::array<std::string_view, 16> kRightToLeftLanguages = {
    "ar", "arc", "ckb", "dv", "fa", "he", "iw", "ks", "nqo", "ps", "sd", "syr", "ug", "ur", "yi", "mzn"};
// The scripts written from right to left: Arabic, Hebrew, Thaana, Syriac, N'Ko, Adlam, Hanifi
// Rohingya, Mandaic, Samaritan.
constexpr std::array<std::string_view, 9> kRightToLeftScripts = {"Arab", "Hebr", "Thaa", "Syrc", "Nkoo",
                                                                 "Adlm", "Rohg", "Mand", "Samr"};

// A BCP 47 variant: five to eight letters or digits, or a digit and three more.
bool isVariant(std::string_view subtag) {
  if (!allOf(subtag, isAsciiAlphanumeric)) return false;
  return (subtag.size() >= 5 && subtag.size() <= 8) || (subtag.size() == 4 && isAsciiDigit(subtag[0]));
}

// The subtags of a tag after its language: script, region, variants, then extensions and a
// private-use part, in that order, each at most once where the grammar says so.
bool readTagRest(const std::vector<std::string_view>& subtags, Locale& locale) {
  std::size_t i = 1;
  if (i < subtags.size() && lettersOfLength(subtags[i], 4, 4)) {
    locale.script = uppered(subtags[i].substr(0, 1)) + lowered(subtags[i].substr(1));
    ++i;
  }
  if (i < subtags.size() &&
      (lettersOfLength(subtags[i], 2, 2) || (subtags[i].size() == 3 && allOf(subtags[i], isAsciiDigit)))) {
    locale.region = uppered(subtags[i]);
    ++i;
  }
  while (i < subtags.size() && isVariant(subtags[i])) ++i;
  // Extensions ("u-ca-gregory") and private use ("x-phonebk"): a one-character singleton and
  // at least one subtag of letters and digits after it (up to eight; private use from one).
  while (i < subtags.size()) {
    const std::string_view singleton = subtags[i];
    if (singleton.size() != 1 || !isAsciiAlphanumeric(singleton[0])) return false;
    const bool privateUse = lower(singleton[0]) == 'x';
    const std::size_t shortest = privateUse ? 1 : 2;
    std::size_t read = 0;
    for (++i; i < subtags.size() && (privateUse || subtags[i].size() > 1); ++i, ++read) {
      if (subtags[i].size() < shortest || subtags[i].size() > 8 || !allOf(subtags[i], isAsciiAlphanumeric)) {
        return false;
      }
    }
    if (read == 0) return false;
  }
  return true;
}

}  // namespace

std::string Locale::identifier() const {
  std::string name = language;
  if (!script.empty()) name += "_" + script;
  if (!region.empty()) name += "_" + region;
  return name;
}

Locale::LanguageDirection Locale::characterDirection() const {
  const auto contains = [](const auto& list, std::string_view value) {
    return std::find(list.begin(), list.end(), value) != list.end();
  };
  const bool rightToLeft =
      script.empty() ? contains(kRightToLeftLanguages, language) : contains(kRightToLeftScripts, script);
  return rightToLeft ? LanguageDirection::rightToLeft : LanguageDirection::leftToRight;
}

std::optional<Locale> parseLocaleName(std::string_view name) {
  // A POSIX name may end in ".codeset" and "@modifier"; a BCP 47 tag has neither.
  std::string_view core = name;
  bool posix = false;
  if (const std::size_t at = core.find('@'); at != std::string_view::npos) {
    const std::string_view modifier = core.substr(at + 1);
    if (!allOf(modifier, isAsciiAlphanumeric)) return std::nullopt;
    core = core.substr(0, at);
    posix = true;
  }
  if (const std::size_t dot = core.find('.'); dot != std::string_view::npos) {
    const std::string_view codeset = core.substr(dot + 1);
    if (!allOf(codeset, [](char c) { return isAsciiAlphanumeric(c) || c == '-' || c == '_'; })) return std::nullopt;
    core = core.substr(0, dot);
    posix = true;
  }
  if (core == "C" || core == "POSIX") return Locale{};

  const std::vector<std::string_view> subtags = split(core, isSubtagSeparator);
  if (!lettersOfLength(subtags.front(), 2, 3)) return std::nullopt;
  Locale locale(lowered(subtags.front()));
  if (posix) {
    // language[_territory] and nothing more.
    if (subtags.size() > 2) return std::nullopt;
    if (subtags.size() == 2) {
      const std::string_view territory = subtags[1];
      if (!lettersOfLength(territory, 2, 2) && !(territory.size() == 3 && allOf(territory, isAsciiDigit))) {
        return std::nullopt;
      }
      locale.region = uppered(territory);
    }
    return locale;
  }
  if (!readTagRest(subtags, locale)) return std::nullopt;
  return locale;
}

}  // namespace olvero
