#pragma once

#include <string>

namespace olvero {

// The whole content of `path`, or of standard input for "-". Throws CommandError naming the
// file and the cause.
std::string readInputFile(const std::string& path);

// How messages name the input: the path, or "standard input" for "-".
inline std::string inputName(const std::string& path) { return path == "-" ? "standard input" : path; }

}  // namespace olvero
