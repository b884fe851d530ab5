#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/FileBytes.h"
#include "support/PeerProcess.h"
#include "support/PeerReport.h"
#include "support/ReaderExpectations.h"
#include "support/StressDocument.h"
#include "support/TemporaryFolder.h"

namespace olvero {
namespace {

constexpr int kReaders = 4;
// A few thousand writes take a second or two, and readers meet every size of document many
// times over in that while.
constexpr int kWrites = 3000;

pid_t spawnPeer(std::vector<std::string> arguments) {
  const pid_t pid = testing::spawnPeer(OLVERO_STORE_STRESS_PEER, std::move(arguments));
  EXPECT_GT(pid, 0) << "cannot start " << OLVERO_STORE_STRESS_PEER;
  return pid;
}

TEST(StoreConcurrencyTest, ReadersSeeWholeDocumentsWhileAWriterReplacesThem) {
  testing::TemporaryFolder folder;
  const std::string dataHome = folder.path() / "share";
  const std::string suite = "group.test.stress";
  const std::string landedFlag = folder.path() / "landed";
  const std::string stopFlag = folder.path() / "stop";
  const std::string writes = std::to_string(kWrites);

  // Readers start first, so that they also meet the store before it exists and while it is
  // being created.
  std::vector<pid_t> readers;
  readers.reserve(kReaders);
  for (int reader = 0; reader < kReaders; ++reader) {
    const std::string report = folder.path() / ("reader-" + std::to_string(reader));
    readers.push_back(spawnPeer({"read", dataHome, suite, writes, landedFlag, stopFlag, report}));
  }
  const pid_t writer = spawnPeer({"write", dataHome, suite, writes, landedFlag});

  EXPECT_EQ(testing::waitForPeer(writer), 0);
  testing::writeFile(stopFlag, "");
  for (int reader = 0; reader < kReaders; ++reader) {
    SCOPED_TRACE("reader " + std::to_string(reader));
    EXPECT_EQ(testing::waitForPeer(readers[reader]), 0);
    testing::expectOnlyWholeDocuments(testing::readPeerReport(folder.path() / ("reader-" + std::to_string(reader))));
  }
}

TEST(StoreConcurrencyTest, StressDocumentsTellWholeFromTorn) {
  const std::string whole = stressDocument::make(41);
  EXPECT_EQ(stressDocument::indexOf(whole), 41u);
  std::string torn = whole;
  torn.replace(torn.size() / 2 / 8 * 8, 8, stressDocument::make(42).substr(0, 8));
  const std::string cases[] = {whole.substr(0, whole.size() - 1), whole + "<", torn, ""};
  for (const std::string& bytes : cases) EXPECT_EQ(stressDocument::indexOf(bytes), std::nullopt);
}

}  // namespace
}  // namespace olvero
