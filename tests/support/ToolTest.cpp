/*
 * `run` writes the input into "in" and always puts its own `--store` first, so ToolProcess adds
 * none; the store is the fixture's unless another is given.
 */
#include "support/ToolTest.h"

#include "support/FileBytes.h"

namespace olvero::testing {

ToolRun ToolTest::run(const std::string& arguments, const std::string& input,
                      const std::optional<std::filesystem::path>& store) const {
  writeFile(path("in"), input);
  return tool_.run("--store " + ToolProcess::quoted(store.value_or(store_).string()) + " " + arguments,
                   {.setup = setup_, .input = path("in"), .output = ""});
}

}  // namespace olvero::testing
