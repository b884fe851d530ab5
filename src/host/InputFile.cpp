#include "host/InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "host/CommandError.h"

namespace olvero {
namespace {

CommandError tooLarge(const std::string& name) {
  return CommandError(name + ": larger than " + kMaxInputText + ", the most the tool reads");
}

// Read with the system's calls rather than a stream: a stream buffer that meets a read error
// (EIO from a failing disk or a special file) throws an exception of its own or reports an
// early end of file, and either would pass for something other than the reason.
std::string readAll(int file, const std::string& name) {
  struct stat status {};
  const bool known = ::fstat(file, &status) == 0;
  if (known && S_ISDIR(status.st_mode)) throw CommandError(name + ": is a directory");
  // A regular file says its size: one too large is refused before any of it is read.
  if (known && S_ISREG(status.st_mode) && static_cast<std::uintmax_t>(status.st_size) > kMaxInputBytes) {
    throw tooLarge(name);
  }
  std::string bytes;
  // Room for the most that is read, taken up front so the text never moves: memory stays at
  // the limit, not at twice it while a copy grows.
  bytes.reserve(known && S_ISREG(status.st_mode) ? static_cast<std::size_t>(status.st_size) : kMaxInputBytes + 1);
  char buffer[64 * 1024];
  while (true) {
    // One byte past the limit tells a input of exactly the limit from a larger one.
    const std::size_t room = std::min(sizeof buffer, kMaxInputBytes + 1 - bytes.size());
    const ssize_t count = ::read(file, buffer, room);
    if (count == 0) return bytes;
    if (count < 0) {
      if (errno == EINTR) continue;
      throw CommandError(name + ": cannot read: " + std::strerror(errno));
    }
    bytes.append(buffer, static_cast<std::size_t>(count));
    if (bytes.size() > kMaxInputBytes) throw tooLarge(name);
  }
}

struct CloseFile {
  int file;
  ~CloseFile() { ::close(file); }
};

}  // namespace

std::string inputName(const std::string& path) { return path == "-" ? "standard input" : path; }

std::string readInputFile(const std::string& path) {
  if (path == "-") return readAll(STDIN_FILENO, inputName(path));
  const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) throw CommandError(path + ": " + std::strerror(errno));
  const CloseFile closer{file};
  return readAll(file, path);
}

}  // namespace olvero
