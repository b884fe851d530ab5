/*
 * Parses gettext Plural-Forms headers into PluralRule and checks which form index formFor gives
 * for each count. A default-constructed rule behaves as the two-form "n != 1" rule. parse gives an
 * empty optional for malformed text, for numbers that do not fit, and for expressions nested or
 * chained too deeply. Each test calls parse first and then formFor on the result.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/locale/PluralRule.h"

namespace olvero {
namespace {

// The Plural-Forms of the languages we ship and of a few with other rules, each with the form
// of the counts 0 to 5, 11, 12, 21, 22, 25, 101, 102 and 111.
TEST(PluralRule, PicksTheFormsOfEachLanguage) {
  // Each case's forms list is read index by index against these counts, so the two lists must stay
  // the same length and in the same order.
  const std::vector<std::int64_t> counts = {0, 1, 2, 3, 4, 5, 11, 12, 21, 22, 25, 101, 102, 111};
  struct Case {
    const char* language;
    const char* pluralForms;
    std::vector<std::size_t> forms;
  };
  // In the "arithmetic" case, (n*3+1)/2%4 gives 0 for n = 0 (1/2 = 0), 2 for n = 1 (4/2 = 2) and 3
  // for n = 2 (7/2 = 3). The "- !(n - 2)*0" term is always zero.
  const Case cases[] = {
      {"German", "nplurals=2; plural=(n != 1);", {1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {"French", "nplurals=2; plural=(n > 1);", {0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {"Japanese", "nplurals=1; plural=0;", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"Russian",
       "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
       {2, 0, 1, 1, 1, 2, 2, 2, 0, 1, 2, 0, 1, 2}},
      {"Arabic",
       "nplurals=6; plural=(n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : n%100>=11 ? 4 : 5);",
       {0, 1, 2, 3, 3, 3, 4, 4, 4, 4, 4, 5, 5, 4}},
      {"Polish",
       " nplurals = 3 ; plural = n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2 ; ",
       {2, 0, 1, 1, 1, 2, 2, 2, 2, 1, 2, 2, 1, 2}},
      {"Irish",
       "nplurals=5; plural=n==1 ? 0 : n==2 ? 1 : (n>2 && n<7) ? 2 :(n>6 && n<11) ? 3 : 4;",
       {4, 0, 1, 2, 2, 2, 4, 4, 4, 4, 4, 4, 4, 4}},
      {"arithmetic", "nplurals=4; plural=(n*3+1)/2%4 - !(n - 2)*0;", {0, 2, 3, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 3}},
  };
  for (const Case& c : cases) {
    const std::optional<PluralRule> rule = PluralRule::parse(c.pluralForms);
    // The assertion ends the test at a rule that fails to parse, so formFor is never called on an
    // empty optional.
    ASSERT_TRUE(rule) << c.language;
    for (std::size_t i = 0; i < counts.size(); ++i) {
      EXPECT_EQ(rule->formFor(counts[i]), c.forms[i]) << c.language << ", n = " << counts[i];
    }
  }
}

TEST(PluralRule, EdgesOfTheExpression) {
  const PluralRule english;
  EXPECT_EQ(english.formCount(), 2u);
  EXPECT_EQ(english.formFor(1), 0u);
  // A count of -1 takes the same form as 1, which is form 0.
  EXPECT_EQ(english.formFor(-1), 0u) << "a negative count takes the form of its magnitude";
  // The smallest int64 has no positive counterpart in int64, yet it is still expected to take form
  // 1, as most counts do.
  EXPECT_EQ(english.formFor(INT64_MIN), 1u);
  // A form beyond the count of forms, or a division by zero, gives the first form.
  EXPECT_EQ(PluralRule::parse("nplurals=2; plural=n+5;")->formFor(1), 0u);
  // For n = 7 the expected form is 2, the value of the constant term alone.
  EXPECT_EQ(PluralRule::parse("nplurals=3; plural=n/0 + n%0 + 2;")->formFor(7), 2u);
  // For n = 2, !(2 <= 1) is 1.
  EXPECT_EQ(PluralRule::parse("nplurals=2; plural=!(n<=1);")->formFor(2), 1u);
  // Parsing "n != 1" gives a rule that compares equal to the default rule.
  EXPECT_EQ(*PluralRule::parse("nplurals=2; plural=(n != 1);"), english);
  // A long rule that still fits: 100 terms of a sum.
  std::string sum = "n";
  for (int i = 1; i < 100; ++i) sum += "+n";
  // For n = 1 the sum of 100 terms is 100, the last of the 101 forms, so a rule this long still
  // parses.
  EXPECT_EQ(PluralRule::parse("nplurals=101; plural=" + sum + ";")->formFor(1), 100u);
}

TEST(PluralRule, RefusesWhatIsNotARule) {
  // Two hundred levels of parentheses, negations or conditionals are all expected to be refused.
  const std::string deep = std::string(200, '(') + "n" + std::string(200, ')');
  const std::string deepNegation = std::string(200, '!') + "n";
  const std::string deepConditional = [] {
    std::string text;
    for (int i = 0; i < 200; ++i) text += "n==" + std::to_string(i) + " ? " + std::to_string(i % 2) + " : ";
    return text + "0";
  }();
  // Long chains at one level nest nothing, yet their trees are as deep as they are long.
  const auto chain = [](std::string_view operation, std::size_t terms) {
    std::string text = "n";
    for (std::size_t i = 1; i < terms; ++i) text.append(operation).append("n");
    return "nplurals=2; plural=" + text + ";";
  };
  for (const std::string& text : {
           std::string(""),
           std::string("nplurals=INTEGER; plural=EXPRESSION;"),
           std::string("nplurals=2;"),
           std::string("plural=n != 1;"),
           std::string("nplurals=0; plural=0;"),
           std::string("nplurals=2; plural=n !=;"),
           std::string("nplurals=2; plural=(n != 1;"),
           std::string("nplurals=2; plural=n ? 1;"),
           std::string("nplurals=2; plural=x;"),
           std::string("nplurals=2; plural=n 1;"),
           std::string("nplurals=2; plural=99999999999999999999999;"),
           "nplurals=2; plural=" + deep + ";",
           "nplurals=2; plural=" + deepNegation + ";",
           "nplurals=2; plural=" + deepConditional + ";",
           chain("+", 300'000),
           chain(" * ", 300'000),
           chain("||", 300'000),
           chain("==", 300'000),
           chain("+", 200),
       }) {
    // Only the first 60 characters are printed, which keeps a failure message short even for the
    // 300,000-term inputs.
    EXPECT_FALSE(PluralRule::parse(text)) << text.substr(0, 60);
  }
}

}  // namespace
}  // namespace olvero
