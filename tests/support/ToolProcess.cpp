/*
 * Runs the command-line tool through /bin/sh with real redirections. `run` builds one command from
 * the setup lines, a leak-suppression export, the tool, a `--store` option and the arguments.
 * Stdin comes from a file, and stderr and, unless redirected elsewhere, stdout go to files in
 * "run", which are read back afterwards. `quoted` keeps each path a single shell word.
 */
#include "support/ToolProcess.h"

#include <sys/wait.h>

#include <cstdlib>

#include "support/FileBytes.h"

namespace olvero::testing {

// The "run" folder must exist before any run writes its input and output files into it.
ToolProcess::ToolProcess() { std::filesystem::create_directory(folder() / "run"); }

ToolRun ToolProcess::run(const std::string& arguments, const ToolShell& shell, const std::string& program) const {
  // An empty input is replaced with an empty file, so the tool never reads the test process's own
  // stdin.
  const std::string input = shell.input.empty() ? path("run/empty-input") : shell.input;
  if (shell.input.empty()) writeFile(input, "");
  const std::string output = shell.output.empty() ? std::string(">").append(quoted(path("run/out"))) : shell.output;
  // Removing the old capture makes a run whose stdout goes elsewhere (">/dev/full") read back
  // empty, not the previous run's output.
  std::filesystem::remove(path("run/out"));
  // Arguments that start with their own --store keep it and get no second one.
  const std::string storeOption = arguments.starts_with("--store") ? "" : "--store " + quoted(store().string());
  // For sanitizer builds: the fonts the drawing commands load leave fontconfig's configuration
  // behind on purpose (see fontconfig.supp); saying so on stderr would spoil the comparisons.
  const std::string command =
      shell.setup + "\nexport LSAN_OPTIONS=suppressions=" OLVERO_TOOL_LEAK_SUPPRESSIONS ":print_suppressions=0\nexec " +
      (program.empty() ? std::string(OLVERO_TOOL) : quoted(program)) + " " + storeOption + " " + arguments + " <" +
      quoted(input) + " " + output + " 2>" + quoted(path("run/err"));
  // The whole command is one quoted word for -c; `exec` makes the tool replace the shell, so the
  // shell's exit status is the tool's.
  const int status = std::system(("/bin/sh -c " + quoted(command)).c_str());
  // WIFEXITED decodes the status `system` returns; a signal or a shell that could not run yields
  // -1.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(path("run/out")), readFile(path("run/err"))};
}

std::string ToolProcess::quoted(const std::string& text) {
  std::string word = "'";
  // Each single quote closes the quotes, adds an escaped quote and reopens them: it's becomes
  // 'it'\''s'.
  for (const char c : text) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return word + "'";
}

}  // namespace olvero::testing
