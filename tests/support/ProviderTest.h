/*
 * Base fixture for widget provider tests. It selects the Paris time zone before each test and
 * hands out contexts with a fixed clock, whose defaults live in one sqlite file in the test's own
 * temporary folder. Every context made in one test therefore shares one store.
 */
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "platform/dates/Calendar.h"
#include "platform/dates/Date.h"
#include "platform/widgets/TimelineProviderContext.h"
#include "support/TemporaryFolder.h"

namespace olvero::testing {

inline Date at(std::string_view rfc3339) {
  const auto date = parseRfc3339(rfc3339);
  // EXPECT rather than ASSERT because the function returns a value; a bad string marks the test
  // failed and yields a default Date.
  EXPECT_TRUE(date) << rfc3339;
  return date.value_or(Date{});
}

// A store of its own for each test, in a fresh folder.
class ProviderTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(useTimeZone("Europe/Paris")); }

  // `now` defaults to 10:00 at +01:00, so tests that name no instant all share one clock.
  TimelineProviderContext context(WidgetFamily family, std::string_view now = "2026-03-10T10:00:00+01:00") const {
    return {.family = family,
            .now = fixedClock(at(now)),
            .defaults = DefaultsLocation::atFile(folder_.path() / "store.sqlite")};
  }

  TemporaryFolder folder_;
};

}  // namespace olvero::testing
