/*
 * Tests the lock the desktop host holds while it runs. desktopHostLockHeld must see it from
 * outside, and taking it must never wait for another holder. A symbolic link, another user's file
 * and a missing folder must each be refused with a message. The lock's path is built from
 * XDG_RUNTIME_DIR, XDG_CACHE_HOME or HOME.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <optional>
#include <string>

#include "desktop/DesktopHostLock.h"
#include "desktop/DesktopPaths.h"
#include "support/FileBytes.h"
#include "support/TemporaryFolder.h"

namespace olvero {
namespace {

namespace fs = std::filesystem;

TEST(DesktopHostLockTest, HeldWhileTheHostRuns) {
  const testing::TemporaryFolder folder;
  const fs::path path = folder.path() / "olvero-widgets-desktop.lock";
  // Before any host has run, the file is not held.
  EXPECT_FALSE(desktopHostLockHeld(path));
  {
    const DesktopHostLock lock(path);
    EXPECT_TRUE(lock.held());
    EXPECT_EQ(lock.problem(), std::nullopt);
    EXPECT_TRUE(desktopHostLockHeld(path));
  }
  EXPECT_FALSE(desktopHostLockHeld(path));
  // Nowhere to look: a host may run, and is asked.
  EXPECT_TRUE(desktopHostLockHeld(std::nullopt));
}

// Another program holding the file exclusively stopped the host for ever: its lock waited.
TEST(DesktopHostLockTest, NeverWaitsForAnotherHolder) {
  const testing::TemporaryFolder folder;
  const fs::path path = folder.path() / "olvero-widgets-desktop.lock";
  const int other = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(other, 0);
  // A second descriptor holding an exclusive flock acts as another program.
  ASSERT_EQ(flock(other, LOCK_EX), 0);
  // The lock is taken on another thread, so a take that waits shows up as a timeout instead of
  // hanging the test.
  auto taking = std::async(std::launch::async, [&] {
    const DesktopHostLock lock(path);
    return std::pair(lock.held(), lock.problem());
  });
  const bool waited = taking.wait_for(std::chrono::seconds(10)) == std::future_status::timeout;
  close(other);  // lets a lock that waits go on, so that the test ends
  // get() comes after close(), so even a waiting take has ended by now.
  const auto [held, problem] = taking.get();
  EXPECT_FALSE(waited) << "the host's lock waits for another holder";
  EXPECT_FALSE(held);
  EXPECT_EQ(problem, path.string() + " is locked by another program");
}

TEST(DesktopHostLockTest, RefusesALockFileThatIsNotTheUsersOwn) {
  const testing::TemporaryFolder folder;
  const fs::path link = folder.path() / "linked.lock";
  // The link points at a path that does not exist.
  fs::create_symlink(folder.path() / "elsewhere", link);
  EXPECT_FALSE(DesktopHostLock(link).held());
  EXPECT_FALSE(fs::exists(folder.path() / "elsewhere"));  // not made through the link

  // With no path there is no lock, and the problem names the variables to set.
  EXPECT_EQ(DesktopHostLock(std::nullopt).problem(), "no folder for the host's lock: set XDG_RUNTIME_DIR or HOME");

  // chown to another user's id needs root, so the rest is skipped for other users.
  if (geteuid() != 0) GTEST_SKIP() << "making a file of another user needs root";
  const fs::path foreign = folder.path() / "foreign.lock";
  testing::writeFile(foreign, "");
  ASSERT_EQ(chown(foreign.c_str(), 65534, 65534), 0);
  const DesktopHostLock lock(foreign);
  EXPECT_FALSE(lock.held());
  EXPECT_EQ(lock.problem(), foreign.string() + " belongs to another user");
  EXPECT_TRUE(desktopHostLockHeld(foreign));  // whose host, nobody can tell: it is asked
}

TEST(DesktopHostLockTest, NoLockInASharedFolder) {
  // Tells an unset variable from an empty one, so each can be put back as it was.
  const auto saved = [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
  const auto runtime = saved("XDG_RUNTIME_DIR");
  const auto cache = saved("XDG_CACHE_HOME");
  const auto home = saved("HOME");
  unsetenv("XDG_RUNTIME_DIR");
  unsetenv("XDG_CACHE_HOME");
  setenv("HOME", "/home/someone", 1);
  // With neither XDG variable set, the path is the .cache folder under HOME.
  EXPECT_EQ(desktopHostLockPath(), fs::path("/home/someone/.cache/olvero-widgets-desktop.lock"));
  unsetenv("HOME");
  EXPECT_EQ(desktopHostLockPath(), std::nullopt);  // was /tmp/olvero-widgets-desktop.lock
  // Variables that were unset stay unset; the checks above are EXPECTs, which do not leave the
  // test, so this restore always runs.
  for (const auto& [name, value] : {std::pair("XDG_RUNTIME_DIR", runtime), {"XDG_CACHE_HOME", cache}, {"HOME", home}}) {
    if (value) setenv(name, value->c_str(), 1);
  }
}

}  // namespace
}  // namespace olvero
