#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace olvero {

// A user's language and region, as the platform's locale names them: a language code in lower
// case ("de"), and optionally a script in title case ("Hans") and a region in upper case ("CH")
// or as a three-digit area ("419").
struct Locale {
  Locale() = default;
  explicit Locale(std::string languageCode, std::string scriptCode = {}, std::string regionCode = {})
      : language(std::move(languageCode)), script(std::move(scriptCode)), region(std::move(regionCode)) {}

  std::string language = "en";
  std::string script;  // empty: none given
  std::string region;  // empty: none given

  // The language's writing direction, as the platform reports it for its character order.
  enum class LanguageDirection { leftToRight, rightToLeft };

  // "de", "de_CH", "zh_Hans", "zh_Hans_TW": the parts joined by underscores, as gettext names
  // its catalog folders.
  std::string identifier() const;
  LanguageDirection characterDirection() const;

  bool operator==(const Locale&) const = default;
};

// Reads a locale name in either form users meet: POSIX, as the environment spells it
// (`de_DE.UTF-8`, `ca_ES@valencia`: the code set and modifier are read and dropped), or a BCP 47
// tag (`de-CH`, `zh-Hans`, `sr-Latn-RS`, `es-419`, `de-CH-1996`, `en-US-u-ca-gregory`: variants
// and extensions are read and dropped). `_` and `-` separate alike, and case does not matter.
// "C" and "POSIX" (with or without a code set) name the untranslated texts, which are English.
// Anything else, including a name that could be a file path, is none.
std::optional<Locale> parseLocaleName(std::string_view name);

}  // namespace olvero
