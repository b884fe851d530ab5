/*
 * Tests the GLib-based watchers and timers of the desktop side by driving the default main context
 * by hand: runFor spins it for a span, and runUntil spins it until a condition holds or a limit
 * passes. The store monitor's looks are counted through a callback that returns a result the test
 * chooses. The tests cover log writes, a lock held by a writer, busy and deferred answers, commits
 * and ignored events. Further tests cover the wall-clock timer, the placement and zone file
 * monitors, NextTurnCall, the GLib RAII holders, and exceptions thrown out of a C callback.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "desktop/GlibHandles.h"
#include "desktop/gtk/NextTurnCall.h"
#include "desktop/gtk/PlacementFileMonitor.h"
#include "desktop/gtk/StoreMonitor.h"
#include "desktop/gtk/WallClockTimer.h"
#include "desktop/gtk/ZoneFileMonitor.h"
#include "support/TemporaryFolder.h"

namespace olvero {
namespace {

using namespace std::chrono_literals;

// Runs the default main context for `span`.
void runFor(std::chrono::milliseconds span) {
  const auto end = std::chrono::steady_clock::now() + span;
  while (std::chrono::steady_clock::now() < end) {
    // Handles every pending event without blocking, then sleeps 1 ms so the wait does not spin the
    // CPU.
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    g_usleep(1000);
  }
}

// Runs the default main context until `done` holds, for at most `limit`; whether it held. A busy
// machine may be slow to run the timers, never quick.
template <class Predicate>
bool runUntil(Predicate done, std::chrono::milliseconds limit = 5000ms) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done() && std::chrono::steady_clock::now() < end) runFor(1ms);
  // Checking once more means a condition met right at the limit still counts.
  return done();
}

void append(const std::filesystem::path& file) { std::ofstream(file, std::ios::app) << "x"; }

class StoreMonitorTest : public ::testing::Test {
 protected:
  StoreMonitor monitor(StoreLookResult result = {}) {
    // result is captured by value; each look is counted, records whether it was told of a commit,
    // and returns the chosen result.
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
    // F_OFD_SETLK does not wait; EXPECT, not ASSERT, lets the test go on to show what the monitor
    // does without the lock.
    EXPECT_EQ(fcntl(fd_, F_OFD_SETLK, &lock), 0);
  }
  // Closing the only descriptor releases the lock.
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
    // A second and a half with no further looks shows the monitor does no polling after a write.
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
  // If the delays double from 1 ms as the message says, eleven of them end at 1024 ms, about 2 s
  // after the write, inside the later 5 s limit.
  runUntil([&] { return looks >= 4; }, 2000ms);
  EXPECT_GE(looks, 4) << "close behind the writer: 1, 2, 4, 8 ... ms";
  runUntil([&] { return looks >= 12; }, 5000ms);
  EXPECT_EQ(looks, 12) << "the look the write asked for and eleven behind the writer";
  runFor(1500ms);
  // The lock stays held until the end of the test, yet no further look comes.
  EXPECT_EQ(looks, 12) << "a writer that never commits is left alone";
}

TEST_F(StoreMonitorTest, LooksAgainWhileTheStoreIsBusyOrTheLookWasDeferred) {
  {
    StoreMonitor watching = monitor({.busy = true, .deferredBy = std::nullopt});
    append(database.string() + "-wal");
    runUntil([&] { return looks >= 3; }, 3000ms);
    EXPECT_GE(looks, 3) << "at 1, 51, 151 ms ...";
  }
  // The busy monitor was destroyed at the end of the block above, so its own looks cannot land in
  // the new count.
  looks = 0;
  StoreMonitor deferred = monitor({.busy = false, .deferredBy = 300ms});
  append(database.string() + "-wal");
  // 200 ms is short of the 300 ms deferral, so only the look the write asked for has happened.
  runFor(200ms);
  EXPECT_EQ(looks, 1) << "not before it was deferred to";
  runUntil([&] { return looks >= 2; }, 3000ms);
  EXPECT_EQ(looks, 2) << "when it was deferred to";
}

TEST_F(StoreMonitorTest, ACommitIsToldFromAChangeOfTheFilesThatCommittedNothing) {
  std::filesystem::create_directories(database.parent_path());
  // The database is 100 bytes and the index 96 bytes of 'a' before watching starts.
  std::ofstream(database) << std::string(100, 'd');
  std::ofstream(database.string() + "-shm") << std::string(96, 'a');
  StoreMonitor watching = monitor();
  append(database.string() + "-wal");
  // The index is unchanged since watching began, so this first look is expected to report no
  // commit.
  runUntil([&] { return looks >= 1; }, 2000ms);
  // A changed index before the next log write makes that write count as a commit.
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
  // Drains the events of these first changes before counting starts.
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
  // The callback runs no earlier than the wall-clock moment it was set for.
  EXPECT_GE(firedAt, due);
  // A moment already past fires at once.
  timer.setAt(std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now() - 1h));
  runFor(30ms);
  EXPECT_EQ(fired, 2);
}

// What an editor or a command does to a file: writes a temporary file beside it and renames it
// over the old one.
void replace(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::path temporary = file;
  temporary += ".new";
  std::ofstream(temporary) << text;
  // The rename happens within one folder and puts the new file in place in one step, so a watcher
  // sees a move and never a half-written file.
  std::filesystem::rename(temporary, file);
}

class PlacementFileMonitorTest : public ::testing::Test {
 protected:
  testing::TemporaryFolder folder;
  // The two folders above the file do not exist yet; the monitor is expected to make them.
  std::filesystem::path file = folder.path() / "config" / "olvero-widgets" / "desktop.ini";
  int calls = 0;
};

TEST_F(PlacementFileMonitorTest, MakesTheFolderAndFollowsTheFileAloneAsItIsReplacedAndRemoved) {
  PlacementFileMonitor monitor(file, [this] { ++calls; });
  ASSERT_TRUE(monitor.watching());
  EXPECT_TRUE(std::filesystem::is_directory(file.parent_path()));
  std::ofstream(file.parent_path() / "notes.txt") << "x";
  runFor(100ms);
  // A sibling file's creation must not call.
  EXPECT_EQ(calls, 0) << "another file of the folder";
  replace(file, "[reminders]\n");
  EXPECT_TRUE(runUntil([&] { return calls >= 1; })) << "renamed into place";
  runFor(50ms);
  // Settles and resets so that late events from the replace are not taken for the removal.
  calls = 0;
  std::filesystem::remove(file);
  EXPECT_TRUE(runUntil([&] { return calls >= 1; })) << "removed";
}

TEST_F(PlacementFileMonitorTest, AFolderThatCannotBeMadeIsSaidOnceAndNotLookedForAgain) {
  std::filesystem::create_directories(file.parent_path().parent_path());
  // A regular file where the folder should be makes creating the folder fail.
  std::ofstream(file.parent_path()) << "a file where the folder should be";
  ::testing::internal::CaptureStderr();
  PlacementFileMonitor monitor(file, [this] { ++calls; });
  runFor(50ms);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(monitor.watching());
  EXPECT_EQ(said.find("olvero-widgets: cannot make " + file.parent_path().string()), 0U) << said;
  // The message starts the output and its only newline is the last character, so exactly one line
  // was written.
  EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
}

TEST(ZoneFileMonitorTest, FollowsTheZoneLinkReplacedUnderAnotherNameAndNothingElse) {
  testing::TemporaryFolder etc;
  int calls = 0;
  // The monitor watches the given folder, not the system's.
  ZoneFileMonitor monitor(etc.path(), [&] { ++calls; });
  std::ofstream(etc.path() / "hosts") << "127.0.0.1 localhost\n";
  runFor(100ms);
  EXPECT_EQ(calls, 0);
  // As `ln -sf` and timedatectl do: a new link under a temporary name, renamed over localtime.
  std::filesystem::create_symlink("/usr/share/zoneinfo/Europe/Berlin", etc.path() / ".localtime.new");
  std::filesystem::rename(etc.path() / ".localtime.new", etc.path() / "localtime");
  EXPECT_TRUE(runUntil([&] { return calls >= 1; }));
  runFor(50ms);
  calls = 0;
  replace(etc.path() / "timezone", "Europe/Berlin\n");
  EXPECT_TRUE(runUntil([&] { return calls >= 1; })) << "Debian's name of the zone";
}

TEST(NextTurnCallTest, ManyAsksMakeOneCallAndACallMayAskForTheNextTurn) {
  int calls = 0;
  std::unique_ptr<NextTurnCall> next;
  next = std::make_unique<NextTurnCall>([&] {
    // Only the first call schedules again, so the count stops at exactly two.
    if (++calls == 1) next->schedule();
  });
  next->schedule();
  next->schedule();
  // Three schedules before the loop runs merge into one call.
  next->schedule();
  runFor(20ms);
  EXPECT_EQ(calls, 2) << "one call, then the one it asked for";
  next->schedule();
  // Destroying the object with a call pending must cancel it.
  next.reset();
  runFor(20ms);
  EXPECT_EQ(calls, 2) << "gone before its turn: not called";
}

TEST(GlibHandlesTest, ASourceAndAHandlerEndWithTheirHolders) {
  int fired = 0;
  {
    // A 1 ms timeout that returns G_SOURCE_CONTINUE would fire for ever, unless its holder removes
    // it.
    const SourceId source(g_timeout_add(
        1,
        [](gpointer count) noexcept -> gboolean {
          ++*static_cast<int*>(count);
          return G_SOURCE_CONTINUE;
        },
        &fired));
    runFor(20ms);
  }
  const int before = fired;
  EXPECT_GT(before, 0);
  runFor(20ms);
  EXPECT_EQ(fired, before) << "the source was removed with its holder";

  const GObjectRef<GSimpleAction> action(g_simple_action_new("reload", nullptr));
  int activated = 0;
  // Unary + turns the captureless lambda into a plain function pointer, which G_CALLBACK needs.
  const auto onActivate = +[](GSimpleAction*, GVariant*, gpointer count) noexcept { ++*static_cast<int*>(count); };
  {
    const SignalConnection connection(action.get(),
                                      g_signal_connect(action.get(), "activate", G_CALLBACK(onActivate), &activated));
    g_action_activate(G_ACTION(action.get()), nullptr);
  }
  // Activated after the connection's holder is gone, so the count must stay at one.
  g_action_activate(G_ACTION(action.get()), nullptr);
  EXPECT_EQ(activated, 1) << "the handler was disconnected with its holder";
}

// The wall-clock timer's callback throws: the exception stops at the edge of the C callback, is
// reported, and the timer keeps working.
TEST(CallbackEdgeTest, AnExceptionInAHandlerIsReportedAndTheLoopRunsOn) {
  int fired = 0;
  WallClockTimer timer(
      [&] {
        ++fired;
        throw std::runtime_error("the provider failed");
      },
      [] {});
  ::testing::internal::CaptureStderr();
  timer.setAt(std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now() - 1h));
  runFor(30ms);
  // Setting the timer again after the throw shows it still fires.
  timer.setAt(std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now() - 1h));
  runFor(30ms);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(fired, 2);
  EXPECT_NE(said.find(": the provider failed\n"), std::string::npos) << said;
}

}  // namespace
}  // namespace olvero
