#include "host/InputFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "host/CommandError.h"

namespace olvero {

std::string readInputFile(const std::string& path) {
  if (path == "-") {
    std::ostringstream bytes;
    bytes << std::cin.rdbuf();
    if (std::cin.bad()) throw CommandError("cannot read standard input");
    return std::move(bytes).str();
  }
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) throw CommandError(path + ": is a directory");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw CommandError(path + ": " + std::strerror(errno));
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) throw CommandError(path + ": read error");
  return bytes;
}

}  // namespace olvero
