/*
 * Shared helpers for provider tests: at() parses a fixed time, and ProviderTest gives each test an
 * empty folder, the Paris time zone and contexts with a fixed clock and a store inside that
 * folder.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/dates/Calendar.h"
#include "platform/dates/Date.h"
#include "platform/widgets/TimelineProviderContext.h"

namespace olvero::testing {

inline Date at(std::string_view rfc3339) {
  const auto date = parseRfc3339(rfc3339);
  // A bad string records a failure and falls back to a default Date, so the test keeps running.
  EXPECT_TRUE(date) << rfc3339;
  return date.value_or(Date{});
}

// A store of its own for each test, in a fresh folder.
class ProviderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep parallel runs and separate tests out of each other's
    // folders; remove_all clears one left over from a crashed run.
    folder_ =
        std::filesystem::temp_directory_path() / ("olvero-providers-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    ASSERT_TRUE(useTimeZone("Europe/Paris"));
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Each context has its own family but shares the same store file, so what one call writes, the
  // next reads.
  TimelineProviderContext context(WidgetFamily family, std::string_view now = "2026-03-10T10:00:00+01:00") const {
    return {
        .family = family, .now = fixedClock(at(now)), .defaults = DefaultsLocation::atFile(folder_ / "store.sqlite")};
  }

  std::filesystem::path folder_;
};

}  // namespace olvero::testing
