/*
 * Checks how locale names are read and used. Parsing accepts POSIX names and BCP 47 tags and
 * rejects anything else. Text direction is decided by the script before the language. Catalog
 * names fall back from the most specific name to the language alone. Preferred locales are read
 * from an injected variable lookup in gettext's order of precedence.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "platform/locale/Locale.h"
#include "platform/locale/PreferredLocales.h"

namespace olvero {
namespace {

TEST(Locale, ReadsPosixNamesAndLanguageTags) {
  struct Case {
    const char* name;
    // An empty optional marks a name that parseLocaleName must reject, such as empty text, stray
    // separators or path-like strings.
    std::optional<Locale> read;
  };
  const Case cases[] = {
      // POSIX names, as the environment spells them.
      {"de", Locale("de")},
      {"de_DE.UTF-8", Locale("de", "", "DE")},
      {"de_AT", Locale("de", "", "AT")},
      {"ca_ES@valencia", Locale("ca", "", "ES")},
      {"sr_RS.UTF-8@latin", Locale("sr", "", "RS")},
      {"C", Locale("en")},
      {"POSIX", Locale("en")},
      {"C.UTF-8", Locale("en")},
      // BCP 47 tags, in any case, with either separator.
      {"de-CH", Locale("de", "", "CH")},
      {"zh-Hans", Locale("zh", "Hans")},
      {"ZH-hant-tw", Locale("zh", "Hant", "TW")},
      {"es-419", Locale("es", "", "419")},
      {"sr-Latn-RS", Locale("sr", "Latn", "RS")},
      {"de-CH-1996", Locale("de", "", "CH")},
      {"en-US-u-ca-gregory", Locale("en", "", "US")},
      {"en-x-private", Locale("en")},
      {"fil", Locale("fil")},
      // Not locale names.
      {"", std::nullopt},
      {"d", std::nullopt},
      {"deutsch", std::nullopt},
      {"de-", std::nullopt},
      {"de--CH", std::nullopt},
      {"de_DE_Berlin.UTF-8", std::nullopt},
      {"de.", std::nullopt},
      {"de@", std::nullopt},
      {"de-u", std::nullopt},
      {"de-u-x", std::nullopt},
      {"1de", std::nullopt},
      {"de CH", std::nullopt},
      {"../de", std::nullopt},
      {"/usr/share/locale/de", std::nullopt},
      {"de/../../etc", std::nullopt},
      {"~/de", std::nullopt},
      {"..", std::nullopt},
  };
  // Streaming the name into the failure message shows which of the many cases failed.
  for (const Case& c : cases) EXPECT_EQ(parseLocaleName(c.name), c.read) << c.name;
}

// Arabic, Hebrew and Persian read right to left, while German and Japanese read left to right.
TEST(Locale, DirectionFollowsTheScriptThenTheLanguage) {
  using Direction = Locale::LanguageDirection;
  EXPECT_EQ(Locale("ar", "", "EG").characterDirection(), Direction::rightToLeft);
  EXPECT_EQ(Locale("he").characterDirection(), Direction::rightToLeft);
  EXPECT_EQ(Locale("fa").characterDirection(), Direction::rightToLeft);
  EXPECT_EQ(Locale("de").characterDirection(), Direction::leftToRight);
  EXPECT_EQ(Locale("ja").characterDirection(), Direction::leftToRight);
  // A script says more than the language: Punjabi in Shahmukhi, Azerbaijani in Latin letters.
  EXPECT_EQ(Locale("pa", "Arab").characterDirection(), Direction::rightToLeft);
  // Kashmiri written in Devanagari expects left to right, so the script decides the direction even
  // for a language that can be written right to left.
  EXPECT_EQ(Locale("ks", "Deva").characterDirection(), Direction::leftToRight);
}

// Names run from the most specific to the language alone. With both a script and a region, the
// script-only name comes before the region-only name: zh_Hant_TW, then zh_Hant, then zh_TW, then
// zh.
TEST(Locale, CatalogNamesFallBackToTheLanguage) {
  EXPECT_EQ(catalogNames(Locale("de", "", "AT")), (std::vector<std::string>{"de_AT", "de"}));
  EXPECT_EQ(catalogNames(Locale("zh", "Hans")), (std::vector<std::string>{"zh_Hans", "zh"}));
  EXPECT_EQ(catalogNames(Locale("zh", "Hant", "TW")),
            (std::vector<std::string>{"zh_Hant_TW", "zh_Hant", "zh_TW", "zh"}));
  EXPECT_EQ(catalogNames(Locale("fr")), (std::vector<std::string>{"fr"}));
}

// The table sets out the precedence: LANGUAGE, then LC_ALL, then LC_MESSAGES, then LANG. An empty
// value counts as unset, and a LANGUAGE list with nothing usable falls through to the locale. A C
// or POSIX locale makes LANGUAGE ignored, but C.UTF-8 does not. An unreadable locale gives an
// empty list.
TEST(PreferredLocales, ReadLikeGettext) {
  using Variables = std::map<std::string, std::string>;
  struct Case {
    const char* name;
    Variables variables;
    std::vector<Locale> preferred;
  };
  const Case cases[] = {
      {"nothing set", {}, {}},
      {"LANG", {{"LANG", "de_AT.UTF-8"}}, {Locale("de", "", "AT")}},
      {"LC_MESSAGES over LANG", {{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}}, {Locale("fr", "", "FR")}},
      {"LC_ALL over LC_MESSAGES",
       {{"LC_ALL", "es_ES.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}, {"LANG", "de_DE.UTF-8"}},
       {Locale("es", "", "ES")}},
      {"empty LC_ALL is unset", {{"LC_ALL", ""}, {"LANG", "ja_JP.UTF-8"}}, {Locale("ja", "", "JP")}},
      {"LANGUAGE over all, in order",
       {{"LANGUAGE", "ru:de_AT"}, {"LC_ALL", "es_ES.UTF-8"}},
       {Locale("ru"), Locale("de", "", "AT")}},
      {"LANGUAGE on its own", {{"LANGUAGE", "ar"}}, {Locale("ar")}},
      {"LANGUAGE skips what is not a name", {{"LANGUAGE", "::x/y:fr:"}}, {Locale("fr")}},
      {"LANGUAGE of nothing usable leaves the locale",
       {{"LANGUAGE", "??"}, {"LANG", "de_DE.UTF-8"}},
       {Locale("de", "", "DE")}},
      {"the C locale ignores LANGUAGE", {{"LANGUAGE", "de"}, {"LC_ALL", "C"}}, {Locale("en")}},
      {"POSIX too", {{"LANGUAGE", "de"}, {"LANG", "POSIX"}}, {Locale("en")}},
      {"C.UTF-8 does not", {{"LANGUAGE", "de"}, {"LANG", "C.UTF-8"}}, {Locale("de")}},
      {"a malformed locale names nothing", {{"LANG", "klingon!"}}, {}},
  };
  for (const Case& c : cases) {
    // The lookup reads only the case's map and returns an empty optional for an absent name, so
    // the test never depends on the process environment.
    const auto lookup = [&](std::string_view name) -> std::optional<std::string> {
      const auto found = c.variables.find(std::string(name));
      return found == c.variables.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
    EXPECT_EQ(preferredLocales(lookup), c.preferred) << c.name;
  }
}

}  // namespace
}  // namespace olvero
