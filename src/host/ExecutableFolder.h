#pragma once

#include <filesystem>

namespace olvero {

// The folder of the running executable, empty when the system does not say. What the tool
// installs beside itself (modules, catalogs) is found from here, wherever it was installed.
std::filesystem::path executableFolder();

}  // namespace olvero
