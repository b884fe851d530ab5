/*
 * Checks two functions. utf8SequenceLength gives the byte length of a text's first UTF-8 sequence,
 * or zero when that sequence is missing or not well formed. isWellFormedUtf8 judges a whole text.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/text/Utf8Sequence.h"

namespace olvero {
namespace {

struct SequenceCase {
  std::string name;
  std::string text;
  std::size_t length;
};

TEST(Utf8SequenceTest, MeasuresTheFirstSequenceAndRefusesWhatIsNotUtf8) {
  const SequenceCase cases[] = {
      {"empty", "", 0},
      {"ascii", "a\xff", 1},
      {"two bytes", "\xc3\xa9", 2},
      {"three bytes", "\xe2\x80\xa6", 3},
      {"four bytes", "\xf0\x9f\x98\x80", 4},
      {"highest scalar", "\xf4\x8f\xbf\xbf", 4},
      {"stray continuation", "\x80", 0},
      {"overlong two", "\xc0\xaf", 0},
      {"overlong three", "\xe0\x80\xaf", 0},
      {"overlong four", "\xf0\x80\x80\xaf", 0},
      {"surrogate", "\xed\xa0\x80", 0},
      {"past U+10FFFF", "\xf4\x90\x80\x80", 0},
      {"cut short", "\xe2\x80", 0},
      {"bad continuation", "\xe2\x28\xa1", 0},
  };
  // Zero means both "empty" and "refused". Only the first sequence is measured: in the "ascii"
  // case the invalid byte after "a" does not matter.
  for (const SequenceCase& row : cases) {
    EXPECT_EQ(utf8SequenceLength(row.text), row.length) << row.name;
  }
  EXPECT_TRUE(isWellFormedUtf8("reminders \xe2\x80\xa6 \xf0\x9f\x98\x80"));
  EXPECT_FALSE(
      isWellFormedUtf8("rem\xff"
                       "ders"));
  // A text whose last sequence is cut short is refused, even though every byte before it is well
  // formed.
  EXPECT_FALSE(isWellFormedUtf8("ends cut \xe2\x80"));
}

}  // namespace
}  // namespace olvero
