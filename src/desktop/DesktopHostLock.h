#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace olvero {

// The shared lock a running host holds on desktopHostLockPath(), which tells `write` cheaply
// that a host may need telling. It is a hint, so taking it never waits and never trusts a file
// someone else made: a lock file that is not a regular file of this user, or that another
// program holds exclusively, is not used, and the host runs without it (a `write` then tells the
// host over the bus as it would anyway). Released when it goes.
class DesktopHostLock {
 public:
  // Takes the lock at `path`; without a path there is none to take.
  explicit DesktopHostLock(const std::optional<std::filesystem::path>& path);
  DesktopHostLock(const DesktopHostLock&) = delete;
  DesktopHostLock& operator=(const DesktopHostLock&) = delete;
  ~DesktopHostLock();

  bool held() const { return file_ >= 0; }
  // Why it is not held, as a sentence.
  const std::optional<std::string>& problem() const { return problem_; }

 private:
  int file_ = -1;
  std::optional<std::string> problem_;
};

// Whether the lock file at `path` is held by a host of this user. Without a path, or with a
// lock file someone else owns, nobody can tell: true, so that a host that may run is told.
bool desktopHostLockHeld(const std::optional<std::filesystem::path>& path);

}  // namespace olvero
