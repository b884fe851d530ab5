#pragma once

#include <filesystem>
#include <string>

#include "support/TemporaryFolder.h"

namespace olvero::testing {

// How the shell starts the tool. Real redirections, so that the tool meets a full disk or a
// closed stream as it would under a user's shell.
// One run of the command-line tool: its exit code (-1 when it did not exit normally) and what
// it wrote to stdout and stderr.
struct ToolRun {
  int status;
  std::string out;
  std::string err;
};

struct ToolShell {
  std::string setup;   // shell lines run first, in the tool's shell: "ulimit -f 0", "export X=1"
  std::string input;   // the file stdin reads; empty: an empty file
  std::string output;  // where stdout goes, as redirection text (">/dev/full", ">&-"); empty: captured
};

// The tool end to end, as a user's shell runs it, in a folder of the test's own: every run gets
// `--store <folder>/store.sqlite` unless the arguments start with their own --store. What the
// runs write besides (their input and output) lives in a folder of its own, "run".
class ToolProcess {
 public:
  ToolProcess();

  const std::filesystem::path& folder() const { return folder_.path(); }
  std::filesystem::path store() const { return folder() / "store.sqlite"; }
  std::string path(const std::string& name) const { return (folder() / name).string(); }

  // `program` runs in place of the build's tool when given: a copy in a folder laid out as
  // installed, with files of the test's own beside it.
  ToolRun run(const std::string& arguments, const ToolShell& shell = {}, const std::string& program = {}) const;

  // `text` as one word of shell: in single quotes, with any single quote spelled out.
  static std::string quoted(const std::string& text);

 private:
  TemporaryFolder folder_;
};

}  // namespace olvero::testing
