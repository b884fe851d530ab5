#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/views/LocalizationTable.h"
#include "platform/views/LocalizedStringKey.h"
#include "support/CountedKey.h"

namespace olvero {
namespace {

using testing::countedKey;
using testing::moreKey;

// "\(count)", as the suggestions header builds its count.
LocalizedStringKey countKey(std::int64_t count) { return countedKey("", count, ""); }

TEST(LocalizedStringKey, InterpolationPutsTheSpecifierInTheKey) {
  EXPECT_EQ(moreKey(4).key(), "+%lld more");
  EXPECT_EQ(moreKey(4).arguments(), std::vector<std::int64_t>{4});
  EXPECT_EQ(countKey(12).key(), "%lld");
  EXPECT_NE(moreKey(4), moreKey(5));

  LocalizedStringKey::StringInterpolation percent(4, 1);
  percent.appendInterpolation(50, "%lld");
  percent.appendLiteral("%");
  EXPECT_EQ(LocalizedStringKey(std::move(percent)).key(), "%lld%%");

  EXPECT_EQ(LocalizedStringKey("100%").key(), "100%");
  EXPECT_TRUE(LocalizedStringKey("Reminders").arguments().empty());
}

TEST(LocalizationTable, ShowsKeysWithArgumentsFilledIn) {
  const LocalizationTable none;
  const LocalizationTable french{{{"Reminders", "Rappels"}, {"+%lld more", "%lld de plus"}}};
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
