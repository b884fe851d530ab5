#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "support/TemporaryFolder.h"

namespace olvero::testing {

// One run of the command-line tool: its exit code (-1 when it did not exit normally) and what
// it wrote to stdout and stderr.
struct ToolRun {
  int status;
  std::string out;
  std::string err;
};

// The tool end to end, as a user runs it, in a folder and against a store of the test's own.
class ToolTest : public ::testing::Test {
 protected:
  // `arguments` as a shell would split them, after `--store`; `input` on stdin. The store is
  // the test's own unless `store` names another.
  ToolRun run(const std::string& arguments, const std::string& input = "",
              const std::optional<std::filesystem::path>& store = std::nullopt) const;

  // A file in the test's folder.
  std::string path(const std::string& name) const { return (folder_.path() / name).string(); }

  TemporaryFolder folder_;
  std::filesystem::path store_ = folder_.path() / "store.sqlite";
  // Shell code run first, in the shell that runs the tool: variables for it, limits.
  std::string setup_;
};

}  // namespace olvero::testing
