#include "support/ToolTest.h"

#include <sys/wait.h>

#include <cstdlib>

#include "support/FileBytes.h"

namespace olvero::testing {

ToolRun ToolTest::run(const std::string& arguments, const std::string& input,
                      const std::optional<std::filesystem::path>& store) const {
  writeFile(path("in"), input);
  // For sanitizer builds: the fonts the drawing commands load leave fontconfig's configuration
  // behind on purpose (see fontconfig.supp); saying so on stderr would spoil its comparisons.
  const std::string command =
      setup_ +
      " LSAN_OPTIONS=suppressions=" OLVERO_TOOL_LEAK_SUPPRESSIONS ":print_suppressions=0 " OLVERO_TOOL " --store '" +
      store.value_or(store_).string() + "' " + arguments + " <" + path("in") + " >" + path("out") + " 2>" + path("err");
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(path("out")), readFile(path("err"))};
}

}  // namespace olvero::testing
