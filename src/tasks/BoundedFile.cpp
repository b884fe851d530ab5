/*
 * Reads a whole regular file into memory through one descriptor. It refuses anything that is not a
 * regular file or that exceeds the size cap, and reports the first failure as text.
 */
#include "tasks/BoundedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace olvero {

BoundedFile readBoundedFile(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {std::nullopt, std::strerror(errno)};
  struct stat status {};
  std::string bytes;
  std::string error;
  if (::fstat(fd, &status) != 0) {
    error = std::strerror(errno);
  } else if (!S_ISREG(status.st_mode)) {
    error = "not a file";
  } else if (static_cast<std::uintmax_t>(status.st_size) > kMostSourceFileBytes) {
    error = "larger than 16 MiB, the most a source file may hold";
  } else {
    bytes.resize(static_cast<std::size_t>(status.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        error = std::strerror(errno);
        break;
      }
      // A file that shrank after fstat ends the loop early; the resize below drops the unfilled
      // tail.
      if (got == 0) break;
      done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
  }
  ::close(fd);
  if (!error.empty()) return {std::nullopt, error};
  return {std::move(bytes), {}};
}

}  // namespace olvero
