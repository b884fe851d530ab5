#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/FileBytes.h"
#include "support/TemporaryFolder.h"
#include "support/ToolTest.h"

namespace olvero::testing {

// How the shell starts the tool. Real redirections, so that the tool meets a full disk or a
// closed stream as it would under a user's shell.
struct ToolShell {
  std::string setup;   // shell commands run first, in the tool's shell: "ulimit -f 0"
  std::string input;   // the file stdin reads; empty: an empty file
  std::string output;  // where stdout goes, as redirection text (">/dev/full", ">&-"); empty: captured
};

// The tool end to end, run through /bin/sh in a folder of the test's own: every run gets
// `--store <folder>/store.sqlite` unless the arguments start with their own --store. What the
// runs write besides (their input and output) lives in a folder of its own, "run".
class ToolProcess {
 public:
  ToolProcess() { std::filesystem::create_directory(folder() / "run"); }

  const std::filesystem::path& folder() const { return folder_.path(); }
  std::filesystem::path store() const { return folder() / "store.sqlite"; }
  std::string path(const std::string& name) const { return (folder() / name).string(); }

  ToolRun run(const std::string& arguments, const ToolShell& shell = {}) const {
    const std::string input = shell.input.empty() ? path("run/empty-input") : shell.input;
    if (shell.input.empty()) writeFile(input, "");
    const std::string output = shell.output.empty() ? std::string(">").append(quoted(path("run/out"))) : shell.output;
    std::filesystem::remove(path("run/out"));
    const std::string storeOption = arguments.starts_with("--store") ? "" : "--store " + quoted(store().string());
    const std::string command = (shell.setup.empty() ? "" : shell.setup + "; ") + "exec " + std::string(OLVERO_TOOL) +
                                " " + storeOption + " " + arguments + " <" + quoted(input) + " " + output + " 2>" +
                                quoted(path("run/err"));
    const int status = std::system(("/bin/sh -c " + quoted(command)).c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(path("run/out")), readFile(path("run/err"))};
  }

  // `text` as one word of shell: in single quotes, with any single quote spelled out.
  static std::string quoted(const std::string& text) {
    std::string word = "'";
    for (const char c : text) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
  }

 private:
  TemporaryFolder folder_;
};

}  // namespace olvero::testing
