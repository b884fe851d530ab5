#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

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

void append(const std::filesystem::path& file) { std::ofstream(file, std::ios::app) << "x"; }

class StoreMonitorTest : public ::testing::Test {
 protected:
  testing::TemporaryFolder folder;
  std::filesystem::path database = folder.path() / "suite" / "defaults.sqlite";
  int calls = 0;
};

TEST_F(StoreMonitorTest, AWriteToTheLogIsOneCallAndAFewConfirmationsThenNothing) {
  StoreMonitor monitor(database, [this] { ++calls; });
  ASSERT_TRUE(monitor.watching());
  append(database.string() + "-wal");
  runFor(100ms);
  EXPECT_GE(calls, 1) << "the write, within milliseconds";
  runFor(1500ms);
  EXPECT_EQ(calls, 4) << "the write and three confirmations";
  runFor(1500ms);
  EXPECT_EQ(calls, 4) << "then nothing";
  append(database);
  runFor(1500ms);
  EXPECT_EQ(calls, 8) << "the database itself";
}

TEST_F(StoreMonitorTest, IgnoresTheIndexAttributesClosesAndOtherFiles) {
  StoreMonitor monitor(database, [this] { ++calls; });
  append(database.string() + "-shm");
  append(database.parent_path() / "notes.txt");
  append(database.string() + "-walrus");
  runFor(50ms);
  calls = 0;
  // What a reader does: opens the log for writing and closes it, changes its mode.
  const int log = open((database.string() + "-wal").c_str(), O_RDWR | O_CREAT, 0644);
  ASSERT_GE(log, 0);
  close(log);
  runFor(50ms);
  calls = 0;  // the log's creation counts; from here on nothing does
  const int again = open((database.string() + "-wal").c_str(), O_RDWR);
  close(again);
  chmod((database.string() + "-wal").c_str(), 0600);
  append(database.string() + "-shm");
  runFor(100ms);
  EXPECT_EQ(calls, 0);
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
