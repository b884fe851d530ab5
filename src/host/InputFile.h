#pragma once

#include <string>

namespace olvero {

// The whole content of `path`, or of standard input for "-". Throws CommandError naming the
// file and the cause.
std::string readInputFile(const std::string& path);

}  // namespace olvero
