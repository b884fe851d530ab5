#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <vector>

#include "desktop/gtk/StoreMonitor.h"
#include "desktop/gtk/WallClockTimer.h"
#include "support/TemporaryFolder.h"

namespace olvero {
namespace {

using namespace std::chrono_literals;

// Runs the default main context for `span`.
void runFor(std::chrono::milliseconds span) {
  const auto end = std::chrono::steady_clock::now() + span;
  while (std::chrono::steady_clock::now() < end) {
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    g_usleep(1000);
  }
}

// Runs the default main context until `done` holds, for at most `limit`; a busy machine may be
// slow to run the timers, never quick.
template <typename Done>
void runUntil(Done done, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done() && std::chrono::steady_clock::now() < end) runFor(1ms);
}

void append(const std::filesystem::path& file) { std::ofstream(file, std::ios::app) << "x"; }

class StoreMonitorTest : public ::testing::Test {
 protected:
  StoreMonitor monitor(StoreLookResult result = {}) {
    return StoreMonitor(database, [this, result](bool wasCommitted) {
      ++looks;
      committed.push_back(wasCommitted);
      return result;
    });
  }

  testing::TemporaryFolder folder;
  std::filesystem::path database = folder.path() / "suite" / "defaults.sqlite";
  int looks = 0;
  std::vector<bool> committed;
};

// Another open file description's lock on the log's writer byte, as a writing connection of
// another process holds it: an open file description's lock is seen from this process too.
class WriterLock {
 public:
  explicit WriterLock(const std::filesystem::path& database) {
    fd_ = open((database.string() + "-shm").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 120;
    lock.l_len = 1;
    EXPECT_EQ(fcntl(fd_, F_OFD_SETLK, &lock), 0);
  }
  ~WriterLock() { close(fd_); }
  WriterLock(const WriterLock&) = delete;
  WriterLock& operator=(const WriterLock&) = delete;

 private:
  int fd_ = -1;
};

TEST_F(StoreMonitorTest, AWriteToTheLogIsOneLookAndThenNothing) {
  {
    StoreMonitor watching = monitor();
    ASSERT_TRUE(watching.watching());
    append(database.string() + "-wal");
    runUntil([&] { return looks >= 1; }, 2000ms);
    EXPECT_EQ(looks, 1) << "the write";
    runFor(1500ms);
    EXPECT_EQ(looks, 1) << "no fixed re-checks after it";
    append(database);
    runUntil([&] { return looks >= 2; }, 2000ms);
    EXPECT_EQ(looks, 2) << "the database itself";
  }
  // Without an index nothing says what was committed: every look reads.
  EXPECT_EQ(committed, (std::vector{true, true}));
}

TEST_F(StoreMonitorTest, WhileAWriterHoldsTheLogItLooksAgainSoonThenStops) {
  StoreMonitor watching = monitor();
  const WriterLock writer(database);
  append(database.string() + "-wal");
  runUntil([&] { return looks >= 4; }, 2000ms);
  EXPECT_GE(looks, 4) << "close behind the writer: 1, 2, 4, 8 ... ms";
  runUntil([&] { return looks >= 12; }, 5000ms);
  EXPECT_EQ(looks, 12) << "the look the write asked for and eleven behind the writer";
  runFor(1500ms);
  EXPECT_EQ(looks, 12) << "a writer that never commits is left alone";
}

TEST_F(StoreMonitorTest, LooksAgainWhileTheStoreIsBusyOrTheLookWasDeferred) {
  {
    StoreMonitor watching = monitor({.busy = true, .deferredBy = std::nullopt});
    append(database.string() + "-wal");
    runUntil([&] { return looks >= 3; }, 3000ms);
    EXPECT_GE(looks, 3) << "at 1, 51, 151 ms ...";
  }
  looks = 0;
  StoreMonitor deferred = monitor({.busy = false, .deferredBy = 300ms});
  append(database.string() + "-wal");
  runFor(200ms);
  EXPECT_EQ(looks, 1) << "not before it was deferred to";
  runUntil([&] { return looks >= 2; }, 3000ms);
  EXPECT_EQ(looks, 2) << "when it was deferred to";
}

TEST_F(StoreMonitorTest, ACommitIsToldFromAChangeOfTheFilesThatCommittedNothing) {
  std::filesystem::create_directories(database.parent_path());
  std::ofstream(database) << std::string(100, 'd');
  std::ofstream(database.string() + "-shm") << std::string(96, 'a');
  StoreMonitor watching = monitor();
  append(database.string() + "-wal");
  runUntil([&] { return looks >= 1; }, 2000ms);
  std::ofstream(database.string() + "-shm") << std::string(96, 'b');
  append(database.string() + "-wal");
  runUntil([&] { return looks >= 2; }, 2000ms);
  // A commit in rollback mode, the index left over from the log.
  std::ofstream(database) << std::string(24, 'd') << "1234" << std::string(72, 'd');
  runUntil([&] { return looks >= 3; }, 2000ms);
  EXPECT_EQ(committed, (std::vector{false, true, true}));
}

TEST_F(StoreMonitorTest, IgnoresTheIndexAttributesClosesAndOtherFiles) {
  StoreMonitor watching = monitor();
  append(database.string() + "-shm");
  append(database.parent_path() / "notes.txt");
  append(database.string() + "-walrus");
  runFor(50ms);
  looks = 0;
  // What a reader does: opens the log for writing and closes it, changes its mode.
  const int log = open((database.string() + "-wal").c_str(), O_RDWR | O_CREAT, 0644);
  ASSERT_GE(log, 0);
  close(log);
  runFor(50ms);
  looks = 0;  // the log's creation counts; from here on nothing does
  const int again = open((database.string() + "-wal").c_str(), O_RDWR);
  close(again);
  chmod((database.string() + "-wal").c_str(), 0600);
  append(database.string() + "-shm");
  runFor(100ms);
  EXPECT_EQ(looks, 0);
}

TEST(WallClockTimerTest, FiresAtItsMomentOfTheWallClockAndNotBefore) {
  int fired = 0;
  std::chrono::system_clock::time_point firedAt;
  WallClockTimer timer(
      [&] {
        ++fired;
        firedAt = std::chrono::system_clock::now();
      },
      [] {});
  const auto due = std::chrono::system_clock::now() + 80ms;
  timer.setAt(std::chrono::time_point_cast<std::chrono::microseconds>(due));
  runFor(40ms);
  EXPECT_EQ(fired, 0);
  runFor(300ms);
  EXPECT_EQ(fired, 1);
  EXPECT_GE(firedAt, due);
  // A moment already past fires at once.
  timer.setAt(std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now() - 1h));
  runFor(30ms);
  EXPECT_EQ(fired, 2);
}

}  // namespace
}  // namespace olvero
