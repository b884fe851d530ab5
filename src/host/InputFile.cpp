#include "host/InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/CommandError.h"

namespace olvero {
namespace {

// Read with the system's calls rather than a stream: a stream buffer that meets a read error
// (EIO from a failing disk or a special file) throws an exception of its own or reports an
// early end of file, and either would pass for something other than the reason.
std::string readAll(int file, const std::string& name) {
  struct stat status {};
  if (::fstat(file, &status) == 0 && S_ISDIR(status.st_mode)) throw CommandError(name + ": is a directory");
  std::string bytes;
  char buffer[64 * 1024];
  while (true) {
    const ssize_t count = ::read(file, buffer, sizeof buffer);
    if (count == 0) return bytes;
    if (count < 0) {
      if (errno == EINTR) continue;
      throw CommandError(name + ": cannot read: " + std::strerror(errno));
    }
    bytes.append(buffer, static_cast<std::size_t>(count));
  }
}

struct CloseFile {
  int file;
  ~CloseFile() { ::close(file); }
};

}  // namespace

std::string readInputFile(const std::string& path) {
  if (path == "-") return readAll(STDIN_FILENO, inputName(path));
  const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) throw CommandError(path + ": " + std::strerror(errno));
  const CloseFile closer{file};
  return readAll(file, path);
}

}  // namespace olvero
