/*
 * Checks the catalogs shipped for each language, and readMessageCatalog. readMessageCatalog reads
 * the bytes of a compiled gettext catalog into either a LocalizationTable or a MessageCatalogError
 * carrying a message. catalogBytes builds such bytes from key and translation pairs in either byte
 * order, and shippedCatalog loads a language's catalog. localizedString then answers lookups from
 * the table's plain or plural formats. The damaged cases cover the size, magic number, revision,
 * offsets, header charset, Plural-Forms rule and the UTF-8 of each message, one defect per case.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/views/LocalizationTable.h"
#include "platform/views/MessageCatalog.h"
#include "support/CatalogBytes.h"
#include "support/CountedKey.h"
#include "support/ShippedCatalog.h"

namespace olvero {
namespace {

using testing::catalogBytes;
using testing::shippedCatalog;

using testing::countedKey;
using testing::moreKey;

// A key with texts interpolated, as the desktop gallery builds "Add \(name), \(size)".
LocalizedStringKey textsKey(std::initializer_list<std::string_view> literals,
                            std::initializer_list<std::string_view> texts) {
  // Builds the key by alternating literals and texts: each literal is followed by the next text
  // while texts remain. For example, {"Add ", ", ", ""} with two texts gives the key "Add %@, %@";
  // the trailing "" closes it.
  LocalizedStringKey::StringInterpolation key(0, texts.size());
  auto text = texts.begin();
  for (const std::string_view literal : literals) {
    key.appendLiteral(literal);
    // Texts beyond the number of literals are never appended. Literals beyond the number of texts
    // are appended with no argument after them.
    if (text != texts.end()) key.appendInterpolation(*text++);
  }
  return LocalizedStringKey(std::move(key));
}

TEST(ShippedCatalogs, ShowEachLanguageWithItsPluralForms) {
  struct Case {
    const char* language;
    LocalizedStringKey key;
    std::string shown;
  };
  const Case cases[] = {
      {"de", LocalizedStringKey("Reminders"), "Aufgaben"},
      {"de", LocalizedStringKey("Today"), "Heute"},
      {"de", moreKey(1), "+1 weitere"},
      {"de", LocalizedStringKey("See AI-suggested actions at a glance."),
       "Aktionen, die die KI vorschlägt, auf einen Blick."},
      {"fr", LocalizedStringKey("All clear!"), "Tout est fait\u202f!"},
      {"fr", moreKey(1), "+1 autre"},
      {"fr", moreKey(2), "+2 autres"},
      {"es", LocalizedStringKey("Check back later"), "Vuelve más tarde"},
      {"es", moreKey(3), "+3 más"},
      {"ja", LocalizedStringKey("Reminders"), "リマインダー"},
      {"ja", moreKey(7), "ほか7件"},
      {"ru", LocalizedStringKey("No suggestions"), "Нет предложений"},
      {"ru", moreKey(1), "ещё 1"},
      {"ru", moreKey(22), "ещё 22"},
      {"ar", LocalizedStringKey("Reminders"), "التذكيرات"},
      {"ar", countedKey("", 11, ""), "11"},
      // Arabic has six forms: one item, two, a few (3 to 10), many (11 to 99), and the rest.
      {"ar", moreKey(0), "لا عناصر أخرى"},
      {"ar", moreKey(1), "عنصر آخر"},
      {"ar", moreKey(2), "عنصران آخران"},
      {"ar", moreKey(4), "4 عناصر أخرى"},
      {"ar", moreKey(11), "11 عنصرًا آخر"},
      {"ar", moreKey(100), "100 عنصر آخر"},
      {"ar", moreKey(103), "103 عناصر أخرى"},
      // Texts as arguments, in the order each language puts them.
      {"de", textsKey({"Add ", ", ", ""}, {"Aufgaben", "Klein"}), "Aufgaben (Klein) hinzufügen"},
      {"ja", textsKey({"", " (", ") added as ", "."}, {"提案", "大", "suggestions-2"}),
       "提案（大）を「suggestions-2」として追加しました。"},
      {"ar", textsKey({"Add ", ", ", ""}, {"التذكيرات", "صغير"}), "إضافة التذكيرات (صغير)"},
      // A key no catalog has shows as written.
      {"de", LocalizedStringKey("Not a key of ours"), "Not a key of ours"},
      {"ar", countedKey("", 5, " left"), "5 left"},
  };
  // The message prints the key's format text, so a failing case names the key exactly as it was
  // looked up.
  for (const Case& c : cases) {
    EXPECT_EQ(localizedString(c.key, shippedCatalog(c.language)), c.shown) << c.language << ": " << c.key.key();
  }
}

TEST(ShippedCatalogs, TranslateEveryKeyOfTheTemplate) {
  // Every language translates the same keys; msgfmt leaves untranslated ones out of a catalog.
  const LocalizationTable german = shippedCatalog("de");
  // German is the reference. Every other catalog must have as many plain formats, and each plural
  // entry as many forms as its own rule counts.
  for (const char* language : {"ar", "es", "fr", "ja", "ru"}) {
    const LocalizationTable table = shippedCatalog(language);
    EXPECT_EQ(table.formats.size(), german.formats.size()) << language;
    for (const auto& [key, forms] : table.pluralFormats) {
      EXPECT_EQ(forms.size(), table.pluralRule.formCount()) << language << ": " << key;
    }
  }
}

// The header is the translation of the empty key. Its rule gives three forms: 0 for n==1, 1 for
// n==2 and 2 for everything else.
const std::string kHeader =
    "Content-Type: text/plain; charset=UTF-8\nPlural-Forms: nplurals=3; plural=n==1 ? 0 : n==2 ? 1 : 2;\n";

TEST(MessageCatalog, ReadsEitherByteOrderWithPluralsAndContexts) {
  using namespace std::string_literals;
  // A plural entry holds its singular and plural keys joined by "\0", and its forms joined the
  // same way. "menu\x04Open" is the key "Open" in the context "menu", joined by byte 0x04 as
  // gettext does.
  const std::vector<std::pair<std::string, std::string>> messages = {
      {"", kHeader},
      {"+%lld more\0+%lld more"s, "one\0two\0%lld"s},
      {"menu\x04Open", "Context"},
      {"Today", "Heute"},
  };
  for (const bool bigEndian : {false, true}) {
    const auto read = readMessageCatalog(catalogBytes(messages, bigEndian));
    ASSERT_TRUE(std::holds_alternative<LocalizationTable>(read)) << std::get<MessageCatalogError>(read).message;
    const LocalizationTable& table = std::get<LocalizationTable>(read);
    // Only "Today" lands in formats. The header, the plural entry and the entry with a context are
    // all kept out of it.
    EXPECT_EQ(table.formats, (std::map<std::string, std::string, std::less<>>{{"Today", "Heute"}}));
    EXPECT_EQ(table.pluralRule.formCount(), 3u);
    EXPECT_EQ(localizedString(moreKey(1), table), "one");
    EXPECT_EQ(localizedString(moreKey(2), table), "two");
    // The number 9 picks form 2, "%lld", which is filled in with 9.
    EXPECT_EQ(localizedString(moreKey(9), table), "9");
    // The entry with a context does not answer a lookup of "Open" without one, so the key shows as
    // written.
    EXPECT_EQ(localizedString(LocalizedStringKey("Open"), table), "Open");
  }
}

TEST(MessageCatalog, AFormTheCatalogLacksShowsTheKey) {
  using namespace std::string_literals;
  // This plural entry gives only the first of the three forms its header rule declares.
  const auto read = readMessageCatalog(catalogBytes({{"", kHeader}, {"+%lld more\0+%lld more"s, "one"}}));
  const LocalizationTable& table = std::get<LocalizationTable>(read);
  EXPECT_EQ(localizedString(moreKey(1), table), "one");
  // The number 5 picks form 2, which the catalog lacks. The key "+%lld more" is filled in instead,
  // rather than any form being borrowed.
  EXPECT_EQ(localizedString(moreKey(5), table), "+5 more");
}

TEST(MessageCatalog, RefusesDamagedCatalogsSayingWhy) {
  const std::string good = catalogBytes({{"", kHeader}, {"Today", "Heute"}});
  std::string badMagic = good;
  badMagic[0] = 'X';
  std::string revision = good;
  // Setting byte 6 makes a revision that the reader reports as 2 and refuses.
  revision[6] = 2;
  // Dropping the last three bytes cuts the second message short. It is reported with its index,
  // counting the header as message 1.
  std::string cut = good.substr(0, good.size() - 3);
  std::string longSum;
  // The sum is 600,000 characters long. The error quotes the rule only up to its first 80
  // characters ("nplurals=2; plural=n" is 20 of them, plus 60 of the sum) and then adds "…".
  for (int i = 0; i < 300'000; ++i) longSum += "+n";
  std::string pointsOutside = good;
  pointsOutside[32] = static_cast<char>(0xFF);  // the first key's offset
  struct Case {
    std::string name;
    std::string bytes;
    std::string message;
  };
  const Case cases[] = {
      {"empty", "", "not a message catalog (too short)"},
      {"magic", badMagic, "not a message catalog"},
      {"revision", revision, "message catalog revision 2 is not supported"},
      {"cut short", cut, "the catalog is cut short or damaged (message 2 of 2)"},
      {"offset outside", pointsOutside, "the catalog is cut short or damaged (message 1 of 2)"},
      {"charset", catalogBytes({{"", "Content-Type: text/plain; charset=ISO-8859-1\n"}}),
       "the catalog is in ISO-8859-1, not UTF-8"},
      {"plural rule", catalogBytes({{"", "Plural-Forms: nplurals=2; plural=n !=;\n"}}),
       "its Plural-Forms is not a plural rule: nplurals=2; plural=n !=;"},
      {"plural rule too long", catalogBytes({{"", "Plural-Forms: nplurals=2; plural=n" + longSum + ";\n"}}),
       "its Plural-Forms is not a plural rule: nplurals=2; plural=n" + longSum.substr(0, 60) + "…"},
      {"translation not UTF-8", catalogBytes({{"", kHeader}, {"Today", "Heute\xFF"}}),
       "message 2 of 2 is not valid UTF-8"},
      {"key not UTF-8", catalogBytes({{"", kHeader}, {"Tod\xC3", "Heute"}}), "message 2 of 2 is not valid UTF-8"},
      {"overlong", catalogBytes({{"Today", "\xC0\xAF"}}), "message 1 of 1 is not valid UTF-8"},
      {"surrogate", catalogBytes({{"Today", "\xED\xA0\x80"}}), "message 1 of 1 is not valid UTF-8"},
      {"past U+10FFFF", catalogBytes({{"Today", "\xF4\x90\x80\x80"}}), "message 1 of 1 is not valid UTF-8"},
  };
  for (const Case& c : cases) {
    const auto read = readMessageCatalog(c.bytes);
    // ASSERT stops the loop at the first case that reads without error, because std::get on the
    // error would then throw.
    ASSERT_TRUE(std::holds_alternative<MessageCatalogError>(read)) << c.name;
    EXPECT_EQ(std::get<MessageCatalogError>(read).message, c.message) << c.name;
  }
}

}  // namespace
}  // namespace olvero
