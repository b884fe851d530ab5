// The store under load and faults, with real processes: the companion rewriting the reminders
// document while widgets take timelines, and a companion killed in the middle of a write.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "payloads/AppGroupSuite.h"
#include "payloads/PayloadStore.h"
#include "platform/defaults/UserDefaults.h"
#include "reliability/LoadDocument.h"
#include "support/FileBytes.h"
#include "support/PeerProcess.h"
#include "support/PeerReport.h"
#include "support/ReaderExpectations.h"
#include "support/TemporaryFolder.h"

namespace olvero {
namespace {

constexpr int kReaders = 8;
// Thousands of documents of every size from one item to five thousand: a few seconds of
// writing, in which each reader takes hundreds of timelines. Under ThreadSanitizer eight
// readers slow the writer down several times over: the writer then stops when its time is up,
// and at least this many writes must have landed.
constexpr std::uint64_t kWrites = 2000;
constexpr std::uint64_t kLeastWrites = 250;
constexpr auto kWritingTime = std::chrono::seconds(20);
constexpr int kKillRounds = 6;

pid_t spawnPeer(std::vector<std::string> arguments) {
  const pid_t pid = testing::spawnPeer(OLVERO_STORE_LOAD_PEER, std::move(arguments));
  EXPECT_GT(pid, 0) << "cannot start " << OLVERO_STORE_LOAD_PEER;
  return pid;
}

std::optional<std::uint64_t> lastCommitted(const std::filesystem::path& progress) {
  const std::string text = testing::readFile(progress);
  if (text.empty()) return std::nullopt;
  return std::stoull(text);
}

// The document index a payload says it is, from its "date": "document <index>".
std::optional<std::uint64_t> documentIndex(const WidgetRemindersPayload& payload) {
  constexpr std::string_view kPrefix = "document ";
  if (!payload.date.starts_with(kPrefix)) return std::nullopt;
  return std::stoull(payload.date.substr(kPrefix.size()));
}

TEST(StoreUnderLoadTest, TimelinesSeeWholeDocumentsWhileTheCompanionRewritesThem) {
  testing::TemporaryFolder folder;
  const std::string dataHome = folder.path() / "share";
  const std::string landedFlag = folder.path() / "landed";
  const std::string stopFlag = folder.path() / "stop";

  // Readers start first, so that they also meet the store before it exists and while it is
  // being created.
  std::vector<pid_t> readers;
  readers.reserve(kReaders);
  for (int reader = 0; reader < kReaders; ++reader) {
    readers.push_back(
        spawnPeer({"read", dataHome, landedFlag, stopFlag, folder.path() / ("reader-" + std::to_string(reader))}));
  }
  const pid_t writer = spawnPeer({"write", dataHome, "0", std::to_string(kWrites), std::to_string(kWritingTime.count()),
                                  landedFlag, folder.path() / "progress", folder.path() / "writer"});
  EXPECT_EQ(testing::waitForPeer(writer), 0) << "a write failed, or waited out the busy timeout";
  testing::writeFile(stopFlag, "");

  const testing::PeerReport written = testing::readPeerReport(folder.path() / "writer");
  const long writes = written["writes"];
  EXPECT_GE(writes, static_cast<long>(kLeastWrites));
  EXPECT_LE(writes, static_cast<long>(kWrites));
  // A write or a read that waited out the busy timeout fails, and the checks above and below
  // count failures. Their slowest times are printed, not bounded: on a loaded machine a process
  // can wait longer than the timeout for the processor alone, which is no fault of the store.
  // No lost write: the last document is the one the store holds.
  const auto last = loadRemindersPayload(DefaultsLocation{std::nullopt, dataHome});
  ASSERT_TRUE(last.has_value());
  EXPECT_EQ(*last, loadDocument::payload(static_cast<std::uint64_t>(writes - 1)));

  long reads = 0, torn = 0, slowestRead = 0;
  for (int reader = 0; reader < kReaders; ++reader) {
    SCOPED_TRACE("reader " + std::to_string(reader));
    EXPECT_EQ(testing::waitForPeer(readers[reader]), 0);
    const testing::PeerReport report = testing::readPeerReport(folder.path() / ("reader-" + std::to_string(reader)));
    testing::expectOnlyWholeDocuments(report);
    slowestRead = std::max(slowestRead, report["slowestReadMs"]);
    reads += report["reads"];
    torn += report["torn"];
  }
  std::cout << "store under load: " << writes << " writes (slowest " << written["slowestWriteMs"] << " ms), " << reads
            << " timelines by " << kReaders << " readers (slowest " << slowestRead << " ms), " << torn << " torn\n";
}

TEST(StoreUnderLoadTest, ACompanionKilledMidWriteLeavesTheLastCommittedDocument) {
  testing::TemporaryFolder folder;
  const DefaultsLocation location{std::nullopt, folder.path() / "share"};
  const std::filesystem::path progress = folder.path() / "progress";
  std::mt19937 random(20260329);
  for (int round = 0; round < kKillRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const std::uint64_t first = static_cast<std::uint64_t>(round) * 100000;
    std::filesystem::remove(progress);
    const pid_t writer = spawnPeer({"write", location.dataHome.string(), std::to_string(first), "0", "60",
                                    folder.path() / "landed", progress, folder.path() / "writer"});
    // Each round's writer first opens a store that the last one left in the middle of a write.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!lastCommitted(progress) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(lastCommitted(progress)) << "the writer committed nothing";
    std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution(5, 150)(random)));
    ::kill(writer, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the writer ended before it was killed";

    // The write in flight either committed before the kill, or left no trace.
    const std::uint64_t committed = *lastCommitted(progress);
    const auto payload = loadRemindersPayload(location);
    ASSERT_TRUE(payload.has_value()) << "nothing readable after the kill";
    const auto index = documentIndex(*payload);
    ASSERT_TRUE(index.has_value()) << payload->date;
    EXPECT_TRUE(*index == committed || *index == committed + 1) << *index << " after " << committed;
    EXPECT_EQ(*payload, loadDocument::payload(*index));
  }
  // And the store takes the next write at once: no lock outlived the killed writer.
  DefaultsWriter::open(kAppGroupSuite, location).setData(kRemindersPayloadKey, "{}");
}

}  // namespace
}  // namespace olvero
