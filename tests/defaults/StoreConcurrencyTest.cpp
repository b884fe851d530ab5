/*
 * Stress-tests the store across processes: several reader processes and one writer of a helper
 * program share one data home. The writer makes kWrites replacements. Readers then stop when a
 * flag file appears, and each writes a report file counting whole, empty, failed, torn and stale
 * reads. A second test checks that stress documents tell a whole one from one that is cut short,
 * extended, spliced or empty.
 */
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "defaults/StressDocument.h"
#include "defaults/TemporaryFolder.h"

extern char** environ;

namespace olvero {
namespace {

constexpr int kReaders = 4;
// A few thousand writes take a second or two, and readers meet every size of document many
// times over in that while.
constexpr int kWrites = 3000;

// arguments is taken by value, so the strings that argv points into live until posix_spawn
// returns. A failed spawn adds a test failure and gives -1.
pid_t spawnPeer(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), OLVERO_STORE_STRESS_PEER);
  std::vector<char*> argv;
  for (auto& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int error = ::posix_spawn(&pid, OLVERO_STORE_STRESS_PEER, nullptr, nullptr, argv.data(), environ);
  EXPECT_EQ(error, 0) << "cannot start " << OLVERO_STORE_STRESS_PEER;
  return error == 0 ? pid : -1;
}

// The exit code of `pid`, or -1 when it did not exit normally.
int waitForPeer(pid_t pid) {
  int status = 0;
  // A pid of -1 from a failed spawn gives -1 at once, without waiting.
  if (pid <= 0 || ::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct ReaderReport {
  // The counts start at -1, so a missing or short report fails EXPECT_GT(documents, 0) instead of
  // passing on zeros.
  long reads = -1, documents = -1, emptyBeforeFirstWrite = -1, failed = -1, torn = -1, stale = -1;
  std::string firstProblem;
};

ReaderReport readReport(const std::filesystem::path& file) {
  std::istringstream in(readFile(file));
  ReaderReport report;
  // The report is label and value pairs in a fixed order; labels are thrown away, so the peer must
  // write them in exactly this order.
  std::string label;
  in >> label >> report.reads >> label >> report.documents >> label >> report.emptyBeforeFirstWrite >> label >>
      report.failed >> label >> report.torn >> label >> report.stale;
  in >> std::ws;
  // The rest of the line after the counts, possibly empty, is the first problem a reader met.
  std::getline(in, report.firstProblem);
  return report;
}

TEST(StoreConcurrencyTest, ReadersSeeWholeDocumentsWhileAWriterReplacesThem) {
  TemporaryFolder folder;
  const std::string dataHome = folder.path() / "share";
  const std::string suite = "group.test.stress";
  const std::string landedFlag = folder.path() / "landed";
  const std::string stopFlag = folder.path() / "stop";
  const std::string writes = std::to_string(kWrites);

  // Readers start first, so that they also meet the store before it exists and while it is
  // being created.
  std::vector<pid_t> readers;
  for (int reader = 0; reader < kReaders; ++reader) {
    const std::string report = folder.path() / ("reader-" + std::to_string(reader));
    readers.push_back(spawnPeer({"read", dataHome, suite, writes, landedFlag, stopFlag, report}));
  }
  const pid_t writer = spawnPeer({"write", dataHome, suite, writes, landedFlag});

  // The stop flag is written only after the writer has exited, so readers keep reading through
  // every write.
  EXPECT_EQ(waitForPeer(writer), 0);
  writeFile(stopFlag, "");
  for (int reader = 0; reader < kReaders; ++reader) {
    SCOPED_TRACE("reader " + std::to_string(reader));
    EXPECT_EQ(waitForPeer(readers[reader]), 0);
    const ReaderReport report = readReport(folder.path() / ("reader-" + std::to_string(reader)));
    EXPECT_GT(report.documents, 0);
    // Each read must fall into exactly one of these four counts; stale is checked on its own
    // below.
    EXPECT_EQ(report.reads, report.documents + report.emptyBeforeFirstWrite + report.failed + report.torn);
    EXPECT_EQ(report.failed, 0) << report.firstProblem;
    EXPECT_EQ(report.torn, 0) << report.firstProblem;
    EXPECT_EQ(report.stale, 0) << report.firstProblem;
  }
}

TEST(StoreConcurrencyTest, StressDocumentsTellWholeFromTorn) {
  const std::string whole = stressDocument::make(41);
  EXPECT_EQ(stressDocument::indexOf(whole), 41u);
  std::string torn = whole;
  // The splice starts at half the size rounded down to a multiple of 8: a 1000-byte document gives
  // 500, then 62 × 8 = 496.
  torn.replace(torn.size() / 2 / 8 * 8, 8, stressDocument::make(42).substr(0, 8));
  // A missing last byte, one extra byte, a spliced block and no bytes at all must each give no
  // index.
  const std::string cases[] = {whole.substr(0, whole.size() - 1), whole + "<", torn, ""};
  for (const std::string& bytes : cases) EXPECT_EQ(stressDocument::indexOf(bytes), std::nullopt);
}

}  // namespace
}  // namespace olvero
