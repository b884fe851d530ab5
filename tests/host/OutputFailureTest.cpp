// Output that does not reach its destination is a failure: every command that prints, printing
// into a full disk or a closed stream, says so and exits 1.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "support/FileBytes.h"
#include "support/ToolProcess.h"

namespace olvero {
namespace {

using testing::readFile;
using testing::ToolProcess;
using testing::ToolRun;
using testing::writeFile;

using ::testing::EndsWith;

TEST(OutputFailureTest, EveryCommandReportsOutputThatWasNotWritten) {
  ToolProcess tool;
  ASSERT_EQ(tool.run("write reminders " + std::string(OLVERO_EXAMPLES) + "/reminders.json").status, 0);
  ASSERT_EQ(tool.run("store put greeting --string hello").status, 0);
  const std::string request = " --kind RemindersWidget --family large";
  const std::string commands[] = {
      "timeline" + request,
      "snapshot" + request,
      "placeholder" + request,
      "view" + request + " --scheme dark",
      "view" + request + " --scheme dark --format text",
      "list",
      "list --json",
      "check reminders",
      "store get widget_reminders_data",
      "store get greeting",
      "--help",
      "timeline --help",
      "--version",
  };
  const struct {
    std::string redirection;
    std::string cause;
  } destinations[] = {
      {">/dev/full", "No space left on device"},
      {">&-", "Bad file descriptor"},
  };
  for (const auto& [redirection, cause] : destinations) {
    for (const std::string& command : commands) {
      SCOPED_TRACE(command);
      SCOPED_TRACE(redirection);
      ASSERT_EQ(tool.run(command).status, 0);
      const ToolRun run = tool.run(command, {.setup = "", .input = "", .output = redirection});
      EXPECT_EQ(run.status, 1);
      // What the command says on stderr besides (a text's kind) comes first.
      EXPECT_THAT(run.err, EndsWith("olvero-widgets: cannot write the output: " + cause + "\n"));
      EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), command == "store get greeting" ? 2 : 1);
    }
  }
}

}  // namespace
}  // namespace olvero
