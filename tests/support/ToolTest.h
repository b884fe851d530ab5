#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "support/ToolProcess.h"

namespace olvero::testing {

// The tool end to end as a fixture, in a folder and against a store of the test's own.
class ToolTest : public ::testing::Test {
 protected:
  // `arguments` as a shell would split them, after `--store`; `input` on stdin. The store is
  // the test's own unless `store` names another.
  ToolRun run(const std::string& arguments, const std::string& input = "",
              const std::optional<std::filesystem::path>& store = std::nullopt) const;

  // The test's folder, and a file in it.
  const std::filesystem::path& folder() const { return tool_.folder(); }
  std::string path(const std::string& name) const { return tool_.path(name); }

  ToolProcess tool_;
  std::filesystem::path store_ = tool_.store();
  // Shell lines run first, in the shell that runs the tool: exported variables, limits.
  std::string setup_;
};

}  // namespace olvero::testing
