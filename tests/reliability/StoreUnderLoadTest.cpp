// The store under load and faults, with real processes: the companion rewriting the reminders
// document while widgets take timelines, and a companion killed in the middle of a write.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "defaults/TemporaryFolder.h"
#include "payloads/AppGroupSuite.h"
#include "payloads/PayloadStore.h"
#include "platform/defaults/UserDefaults.h"
#include "reliability/LoadDocument.h"

extern char** environ;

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
  arguments.insert(arguments.begin(), OLVERO_STORE_LOAD_PEER);
  std::vector<char*> argv;
  for (auto& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int error = ::posix_spawn(&pid, OLVERO_STORE_LOAD_PEER, nullptr, nullptr, argv.data(), environ);
  EXPECT_EQ(error, 0) << "cannot start " << OLVERO_STORE_LOAD_PEER;
  return error == 0 ? pid : -1;
}

// The exit code of `pid`, or -1 when it did not exit normally.
int waitForPeer(pid_t pid) {
  int status = 0;
  if (pid <= 0 || ::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// "label value label value ...", then the first problem seen on its own line.
struct PeerReport {
  std::map<std::string, long> figures;
  std::string firstProblem;
  long operator[](const std::string& label) const {
    const auto figure = figures.find(label);
    return figure == figures.end() ? -1 : figure->second;
  }
};

PeerReport readReport(const std::filesystem::path& file) {
  std::istringstream in(readFile(file));
  PeerReport report;
  std::string line;
  std::getline(in, line);
  std::istringstream figures(line);
  std::string label;
  long value = 0;
  while (figures >> label >> value) report.figures[label] = value;
  std::getline(in, report.firstProblem);
  return report;
}

std::optional<std::uint64_t> lastCommitted(const std::filesystem::path& progress) {
  const std::string text = readFile(progress);
  if (text.empty()) return std::nullopt;
  return std::stoull(text);
}

// The document index a payload says it is, from its "date": "document <index>".
std::optional<std::uint64_t> documentIndex(const WidgetRemindersPayload& payload) {
  constexpr std::string_view kPrefix = "document ";
  if (!payload.date.starts_with(kPrefix)) return std::nullopt;
  return std::stoull(payload.date.substr(kPrefix.size()));
}

const long kBusyTimeoutMs = static_cast<long>(kStoreBusyTimeout.count());

TEST(StoreUnderLoadTest, TimelinesSeeWholeDocumentsWhileTheCompanionRewritesThem) {
  TemporaryFolder folder;
  const std::string dataHome = folder.path() / "share";
  const std::string landedFlag = folder.path() / "landed";
  const std::string stopFlag = folder.path() / "stop";

  // Readers start first, so that they also meet the store before it exists and while it is
  // being created.
  std::vector<pid_t> readers;
  for (int reader = 0; reader < kReaders; ++reader) {
    readers.push_back(
        spawnPeer({"read", dataHome, landedFlag, stopFlag, folder.path() / ("reader-" + std::to_string(reader))}));
  }
  const pid_t writer = spawnPeer({"write", dataHome, "0", std::to_string(kWrites), std::to_string(kWritingTime.count()),
                                  landedFlag, folder.path() / "progress", folder.path() / "writer"});
  EXPECT_EQ(waitForPeer(writer), 0) << "a write failed, or waited out the busy timeout";
  writeFile(stopFlag, "");

  const PeerReport written = readReport(folder.path() / "writer");
  const long writes = written["writes"];
  EXPECT_GE(writes, static_cast<long>(kLeastWrites));
  EXPECT_LE(writes, static_cast<long>(kWrites));
  EXPECT_LT(written["slowestWriteMs"], kBusyTimeoutMs) << "readers held the writer up";
  // No lost write: the last document is the one the store holds.
  const auto last = loadRemindersPayload(DefaultsLocation{std::nullopt, dataHome});
  ASSERT_TRUE(last.has_value());
  EXPECT_EQ(*last, loadDocument::payload(static_cast<std::uint64_t>(writes - 1)));

  long reads = 0, torn = 0;
  for (int reader = 0; reader < kReaders; ++reader) {
    SCOPED_TRACE("reader " + std::to_string(reader));
    EXPECT_EQ(waitForPeer(readers[reader]), 0);
    const PeerReport report = readReport(folder.path() / ("reader-" + std::to_string(reader)));
    EXPECT_GT(report["documents"], 0);
    EXPECT_EQ(report["reads"],
              report["documents"] + report["emptyBeforeFirstWrite"] + report["failed"] + report["torn"]);
    EXPECT_EQ(report["failed"], 0) << report.firstProblem;
    EXPECT_EQ(report["torn"], 0) << report.firstProblem;
    EXPECT_EQ(report["stale"], 0) << report.firstProblem;
    EXPECT_LT(report["slowestReadMs"], kBusyTimeoutMs) << "the writer held a reader up";
    reads += report["reads"];
    torn += report["torn"];
  }
  std::cout << "store under load: " << writes << " writes (slowest " << written["slowestWriteMs"] << " ms), " << reads
            << " timelines by " << kReaders << " readers, " << torn << " torn\n";
}

TEST(StoreUnderLoadTest, ACompanionKilledMidWriteLeavesTheLastCommittedDocument) {
  TemporaryFolder folder;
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
