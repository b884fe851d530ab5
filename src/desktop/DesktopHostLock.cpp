#include "desktop/DesktopHostLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace olvero {
namespace {

// Why the open lock file is not one to use, or nothing.
std::optional<std::string> foreignLock(int file, const std::filesystem::path& path) {
  struct stat status {};
  if (fstat(file, &status) != 0) return "cannot read " + path.string() + ": " + std::strerror(errno);
  if (!S_ISREG(status.st_mode)) return path.string() + " is not a regular file";
  if (status.st_uid != geteuid()) return path.string() + " belongs to another user";
  return std::nullopt;
}

}  // namespace

DesktopHostLock::DesktopHostLock(const std::optional<std::filesystem::path>& path) {
  if (!path) {
    problem_ = "no folder for the host's lock: set XDG_RUNTIME_DIR or HOME";
    return;
  }
  // O_NOFOLLOW: a link planted in the lock's place would have the host create or lock another file.
  const int file = open(path->c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  if (file < 0) {
    problem_ = "cannot open " + path->string() + ": " + std::strerror(errno);
    return;
  }
  if (auto foreign = foreignLock(file, *path)) {
    close(file);
    problem_ = std::move(foreign);
    return;
  }
  if (flock(file, LOCK_SH | LOCK_NB) != 0) {
    const int error = errno;
    close(file);
    problem_ = error == EWOULDBLOCK ? path->string() + " is locked by another program"
                                    : "cannot lock " + path->string() + ": " + std::strerror(error);
    return;
  }
  file_ = file;
}

DesktopHostLock::~DesktopHostLock() {
  if (file_ >= 0) close(file_);
}

bool desktopHostLockHeld(const std::optional<std::filesystem::path>& path) {
  if (!path) return true;
  const int file = open(path->c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (file < 0) return errno != ENOENT;
  if (foreignLock(file, *path)) {
    close(file);
    return true;
  }
  // A host holds a shared lock: an exclusive one is then refused.
  const bool held = flock(file, LOCK_EX | LOCK_NB) != 0;
  close(file);
  return held;
}

}  // namespace olvero
