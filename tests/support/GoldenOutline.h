#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "support/FileBytes.h"

namespace olvero::testing {

// Whether this run rewrites the golden outlines instead of comparing with them.
inline bool updatingGolden() {
  const char* update = std::getenv("OLVERO_UPDATE_GOLDEN");
  return update && std::string_view(update) == "1";
}

// Compares `actual` with the outline kept in `file`, so that a change anywhere in a tree shows
// as a readable diff. With OLVERO_UPDATE_GOLDEN=1 in the environment it rewrites the file from
// `actual` instead: after an intended change, run the test binary so, e.g.
//   OLVERO_UPDATE_GOLDEN=1 ./extension_tests --gtest_filter='Golden*'
// and review the diff of the golden/ folder before committing it.
inline void expectGoldenOutline(const std::string& actual, const std::filesystem::path& file) {
  if (updatingGolden()) {
    writeFile(file, actual);
    EXPECT_EQ(readFileIfPresent(file), actual) << "could not write " << file;
    return;
  }
  const std::optional<std::string> expected = readFileIfPresent(file);
  ASSERT_TRUE(expected) << file << " is missing; run with OLVERO_UPDATE_GOLDEN=1 to write it";
  EXPECT_EQ(actual, *expected) << "the tree differs from " << file
                               << "; if the change is intended, run with OLVERO_UPDATE_GOLDEN=1 and review the diff";
}

}  // namespace olvero::testing
