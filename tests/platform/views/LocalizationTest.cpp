/*
 * Checks how LocalizedStringKey turns an interpolation into a format key plus its arguments and
 * plural count. Integers go in with the specifier they are given and texts as "%@", and a literal
 * "%" after an interpolation is doubled. localizedString then looks the key up in a
 * LocalizationTable and fills the arguments into the format it finds, or into the key itself when
 * nothing matches. The tables here hold plain formats, positional formats such as "%2$@", or
 * plural forms chosen by a parsed Plural-Forms rule.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/views/LocalizationTable.h"
#include "platform/views/LocalizedStringKey.h"
#include "support/CountedKey.h"

namespace olvero {
namespace {

using testing::countedKey;
using testing::moreKey;

// "\(count)", as the suggestions header builds its count.
LocalizedStringKey countKey(std::int64_t count) { return countedKey("", count, ""); }

// The key holds the specifier rather than the number. Keys for 4 and 5 therefore share one key
// text and differ only in their arguments, which is still enough to make them unequal.
TEST(LocalizedStringKey, InterpolationPutsTheSpecifierInTheKey) {
  EXPECT_EQ(moreKey(4).key(), "+%lld more");
  EXPECT_EQ(moreKey(4).arguments(), std::vector{LocalizedStringKey::Argument(std::int64_t{4})});
  EXPECT_EQ(moreKey(4).count(), 4);
  EXPECT_EQ(countKey(12).key(), "%lld");
  EXPECT_NE(moreKey(4), moreKey(5));

  LocalizedStringKey::StringInterpolation percent(4, 1);
  percent.appendInterpolation(50, "%lld");
  percent.appendLiteral("%");
  // The literal "%" appended after the interpolation is doubled to "%%", so the key stays a valid
  // format. A key built from a plain literal keeps a single "%", as the next line shows.
  EXPECT_EQ(LocalizedStringKey(std::move(percent)).key(), "%lld%%");

  EXPECT_EQ(LocalizedStringKey("100%").key(), "100%");
  EXPECT_TRUE(LocalizedStringKey("Reminders").arguments().empty());
  // A key with no integer argument has no count, so no plural form can be picked for it.
  EXPECT_EQ(LocalizedStringKey("Reminders").count(), std::nullopt);
}

// "Add \(name), \(size)": texts are "%@" in the key, and the count that picks a plural form is
// the first integer wherever it stands.
LocalizedStringKey addKey(std::string_view name, std::string_view size) {
  LocalizedStringKey::StringInterpolation key(6, 2);
  key.appendLiteral("Add ");
  key.appendInterpolation(name);
  key.appendLiteral(", ");
  key.appendInterpolation(size);
  return LocalizedStringKey(std::move(key));
}

LocalizedStringKey namedCountKey(std::string_view name, std::int64_t count) {
  LocalizedStringKey::StringInterpolation key(6, 2);
  key.appendInterpolation(name);
  key.appendLiteral(": ");
  key.appendInterpolation(count, "%lld");
  key.appendLiteral(" open");
  return LocalizedStringKey(std::move(key));
}

TEST(LocalizedStringKey, TextsAreInterpolatedAsObjects) {
  const LocalizedStringKey add = addKey("Notes", "Small");
  EXPECT_EQ(add.key(), "Add %@, %@");
  EXPECT_EQ(add.arguments(), (std::vector<LocalizedStringKey::Argument>{"Notes", "Small"}));
  // Only texts were interpolated, so there is no count and no plural form applies.
  EXPECT_EQ(add.count(), std::nullopt);
  EXPECT_NE(add, addKey("Notes", "Large"));

  const LocalizedStringKey named = namedCountKey("Inbox", 3);
  EXPECT_EQ(named.key(), "%@: %lld open");
  EXPECT_EQ(named.count(), 3);
}

TEST(LocalizationTable, FillsInTextArguments) {
  const LocalizationTable none;
  // The German format takes "%1$@" and "%2$@" in key order, while the Japanese one takes them the
  // other way round. localizedString has to follow the positions, not the order in the key.
  const LocalizationTable german{{{"Add %@, %@", "%1$@ hinzufügen (%2$@)"}}};
  const LocalizationTable japanese{{{"Add %@, %@", "%2$@の%1$@を追加"}}};
  // This table has no plain formats and one plural entry with three forms; value() throws if the
  // rule fails to parse. Traced through the rule: n=1 gives 1%10==1 and 1%100!=11, so form 0. n=3
  // gives 3%10 in 2..4 and 3%100<10, so form 1. n=5 falls through to form 2.
  const LocalizationTable russian{{},
                                  {{"%@: %lld open", {"%@: %lld открыт", "%@: %lld открыты", "%@: %lld открыто"}}},
                                  PluralRule::parse("nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && "
                                                    "n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);")
                                      .value()};

  struct Case {
    const char* name;
    LocalizedStringKey key;
    // Cases hold the table by reference; the tables above outlive the cases array.
    const LocalizationTable& table;
    std::string shown;
  };
  const Case cases[] = {
      {"no table", addKey("Reminders", "Small"), none, "Add Reminders, Small"},
      {"translated, in order", addKey("Erinnerungen", "Klein"), german, "Erinnerungen hinzufügen (Klein)"},
      {"translated, reordered", addKey("リマインダー", "小"), japanese, "小のリマインダーを追加"},
      {"a text is shown as it is", addKey("100%@ %lld", "%%"), none, "Add 100%@ %lld, %%"},
      {"an empty text", addKey("", ""), none, "Add , "},
      {"the count picks the form, not the text before it", namedCountKey("Входящие", 1), russian, "Входящие: 1 открыт"},
      {"a few", namedCountKey("Входящие", 3), russian, "Входящие: 3 открыты"},
      {"many", namedCountKey("Входящие", 5), russian, "Входящие: 5 открыто"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(localizedString(c.key, c.table), c.shown) << c.name;
  }
}

TEST(LocalizationTable, ShowsKeysWithArgumentsFilledIn) {
  const LocalizationTable none;
  const LocalizationTable french{{{"Reminders", "Rappels"}, {"+%lld more", "%lld de plus"}}};
  // A positional directive may use the same argument more than once, as "%1$lld" does twice here.
  const LocalizationTable reordered{{{"%lld", "%1$lld, again %1$lld"}}};

  LocalizedStringKey::StringInterpolation percent(4, 1);
  percent.appendInterpolation(50, "%lld");
  percent.appendLiteral("%");
  const LocalizedStringKey fiftyPercent(std::move(percent));

  struct Case {
    const char* name;
    LocalizedStringKey key;
    const LocalizationTable& table;
    std::string shown;
  };
  // A key built from a literal has no arguments, so a "%lld" in it is left as written. Unknown
  // directives such as "%x" and "%q" also pass through. INT64_MAX is printed with all nineteen
  // digits.
  const Case cases[] = {
      {"literal, no table", LocalizedStringKey("Reminders"), none, "Reminders"},
      {"literal, translated", LocalizedStringKey("Reminders"), french, "Rappels"},
      {"literal without entry", LocalizedStringKey("Today"), french, "Today"},
      {"overflow, no table", moreKey(4), none, "+4 more"},
      {"overflow, translated", moreKey(4), french, "4 de plus"},
      {"count", countKey(12), none, "12"},
      {"count zero", countKey(0), none, "0"},
      {"negative", countKey(-3), none, "-3"},
      {"largest", countKey(INT64_MAX), none, "9223372036854775807"},
      {"positional", countKey(7), reordered, "7, again 7"},
      {"interpolated percent", fiftyPercent, none, "50%"},
      {"literal percent", LocalizedStringKey("100%"), none, "100%"},
      {"directive without argument", LocalizedStringKey("+%lld more"), none, "+%lld more"},
      {"unknown directive", LocalizedStringKey("%x and %q"), none, "%x and %q"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(localizedString(c.key, c.table), c.shown) << c.name;
  }
}

}  // namespace
}  // namespace olvero
