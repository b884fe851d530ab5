/*
 * Checks that URL::fromString accepts a text only when it has a scheme that starts with a letter
 * and uses no "_", and only printable ASCII with complete percent escapes. An accepted URL gives
 * back its text unchanged and its scheme, and compares by value.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "platform/url/URL.h"

namespace olvero {
namespace {

TEST(URL, AcceptsAbsoluteURLsOnly) {
  struct Case {
    std::string_view text;
    bool accepted;
  };
  // A scheme followed by a colon is enough, as "olvero:" shows. A space, tab, DEL, a non-ASCII
  // byte or a brace in the path refuses the whole text.
  const Case cases[] = {
      {"olvero://widget/reminders", true},
      {"olvero://widget/suggestions", true},
      {"https://example.com/a?b=c&d=%20e#top", true},
      {"x-app+v1.2:rest", true},
      {"mailto:someone@example.com", true},
      {"olvero:", true},
      {"", false},
      {"widget/reminders", false},  // relative: no scheme
      {"://widget", false},         // empty scheme
      {"1olvero://widget", false},  // a scheme starts with a letter
      {"olv_ero://widget", false},  // "_" is no scheme character
      {"olvero://widget/my reminders", false},
      {"olvero://widget/\treminders", false},
      {"olvero://widget/\x7f", false},
      {"olvero://widget/caf\xc3\xa9", false},
      {"olvero://widget/{id}", false},
      {"olvero://widget/100%", false},  // a "%" must start an escape
      {"olvero://widget/%2", false},
      {"olvero://widget/%zz", false},
  };
  for (const Case& c : cases) {
    const std::optional<URL> url = URL::fromString(c.text);
    EXPECT_EQ(url.has_value(), c.accepted) << c.text;
    // An accepted text comes back byte for byte from absoluteString, so nothing is normalised or
    // escaped on the way in.
    if (url) {
      EXPECT_EQ(url->absoluteString(), c.text);
    }
  }
}

TEST(URL, KeepsItsScheme) {
  EXPECT_EQ(URL::fromString("olvero://widget/reminders")->scheme(), "olvero");
  // These compare std::optional<URL> values, so equality also holds through the optional's own
  // operator==.
  EXPECT_EQ(URL::fromString("olvero://widget/reminders"), URL::fromString("olvero://widget/reminders"));
  EXPECT_NE(URL::fromString("olvero://widget/reminders"), URL::fromString("olvero://widget/suggestions"));
}

}  // namespace
}  // namespace olvero
