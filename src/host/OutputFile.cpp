#include "host/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/CommandError.h"

namespace olvero {
namespace {

// The mode the new file gets: that of the file it replaces, so that replacing a picture does
// not change who may read it; otherwise what creating it would have given.
mode_t replacementMode(const std::filesystem::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)) return status.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// The temporary file, removed on the way out unless it was renamed into place.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::filesystem::path& target) : path_(pattern(target)) {
    file_ = ::mkostemp(path_.data(), O_CLOEXEC);
  }
  ~TemporaryFile() {
    if (file_ >= 0) ::close(file_);
    if (!renamed_) ::unlink(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  bool opened() const { return file_ >= 0; }
  int file() const { return file_; }
  // Closes the file, reporting a failure that only the close may show (a deferred write error).
  bool close() {
    const int file = file_;
    file_ = -1;
    return ::close(file) == 0;
  }
  bool renameTo(const std::filesystem::path& target) {
    renamed_ = ::rename(path_.c_str(), target.c_str()) == 0;
    return renamed_;
  }

 private:
  // ".picture.png.XXXXXX" beside "picture.png": hidden, and named after what it will become.
  // Built by appending: GCC 12 takes `"." + name + ...` for an overlapping copy and warns.
  static std::string pattern(const std::filesystem::path& target) {
    std::string name(".");
    name += target.filename().string();
    name += ".XXXXXX";
    return (target.parent_path() / name).string();
  }

  std::string path_;
  int file_ = -1;
  bool renamed_ = false;
};

bool writeAll(int file, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = ::write(file, bytes.data(), bytes.size());
    if (count < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  return true;
}

}  // namespace

void writeOutputFile(const std::filesystem::path& path, std::string_view bytes) {
  const auto failed = [&path] {
    const int cause = errno;
    return CommandError(path.string() + ": cannot write: " + std::strerror(cause));
  };
  const mode_t mode = replacementMode(path);
  TemporaryFile temporary(path);
  if (!temporary.opened()) throw failed();
  if (::fchmod(temporary.file(), mode) != 0 || !writeAll(temporary.file(), bytes) || !temporary.close() ||
      !temporary.renameTo(path)) {
    throw failed();
  }
}

}  // namespace olvero
