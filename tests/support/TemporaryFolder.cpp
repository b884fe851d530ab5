#include "support/TemporaryFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace olvero::testing {

TemporaryFolder::TemporaryFolder() {
  // mkdtemp makes the name unique and the folder in one step, so that tests running at the
  // same time, in one process or many, never share one.
  std::string pattern = (std::filesystem::temp_directory_path() / "olvero-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::system_error(errno, std::generic_category(), pattern);
  path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace olvero::testing
