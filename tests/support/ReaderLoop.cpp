/*
 * The reader side of the stress tests: it calls the caller's `read` over and over and sorts each
 * outcome into counters, keeping the first problem it meets. It stops when the stop flag file
 * exists or after a minute. Both flags are plain files whose existence is the signal, so separate
 * processes can share them through the file system. The result is a PeerReport for the test to
 * check.
 */
#include "support/ReaderLoop.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>

#include "platform/views/Overloaded.h"

namespace olvero::testing {
namespace {

// Bounds a reader whose stop flag never appears.
constexpr auto kReaderDeadline = std::chrono::seconds(60);

using Clock = std::chrono::steady_clock;

// Only existence counts; F_OK checks no permission.
bool flagRaised(const std::filesystem::path& file) { return ::access(file.c_str(), F_OK) == 0; }

}  // namespace

PeerReport readUntilStopped(const std::filesystem::path& landedFlag, const std::filesystem::path& stopFlag,
                            const std::function<ReadOutcome()>& read) {
  long reads = 0, documents = 0, emptyBeforeFirstWrite = 0, failed = 0, torn = 0, stale = 0, slowestRead = 0;
  // The highest document index seen so far; empty until the first document.
  std::optional<std::uint64_t> latest;
  std::string firstProblem;
  // Only the first problem is kept. `reads` is already incremented when a problem is noted, so the
  // first read is "read 1".
  const auto note = [&](const std::string& problem) {
    if (firstProblem.empty()) firstProblem = "read " + std::to_string(reads) + " " + problem;
  };
  const auto deadline = Clock::now() + kReaderDeadline;
  while (!flagRaised(stopFlag) && Clock::now() < deadline) {
    // The landed flag is sampled before the read. If the first write lands during the read, an
    // empty result still counts as before the first write rather than as a failure.
    const bool landed = flagRaised(landedFlag);
    const auto start = Clock::now();
    const ReadOutcome outcome = read();
    // Whole milliseconds, truncated; a read under 1 ms counts as 0.
    slowestRead = std::max(
        slowestRead,
        static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count()));
    ++reads;
    std::visit(Overloaded{[&](const reading::NothingStored&) {
                            if (!landed) {
                              ++emptyBeforeFirstWrite;
                              return;
                            }
                            ++failed;
                            note("found no document after the first write");
                          },
                          [&](const reading::WholeDocument& document) {
                            ++documents;
                            // Compared against the highest index seen, not the previous one:
                            // indices 5, 7, 6 make 6 stale while `latest` stays 7.
                            if (latest && document.index < *latest) {
                              ++stale;
                              note("gave document " + std::to_string(document.index) + " after document " +
                                   std::to_string(*latest));
                            }
                            // value_or(0) covers the first document; max keeps `latest` from
                            // moving backwards after a stale read.
                            latest = std::max(latest.value_or(0), document.index);
                          },
                          [&](const reading::Torn& problem) {
                            ++torn;
                            note("gave " + problem.description);
                          },
                          [&](const reading::Failed& problem) {
                            ++failed;
                            note("gave " + problem.description);
                          }},
               outcome);
  }
  // Each read falls into exactly one of documents, emptyBeforeFirstWrite, failed or torn, so reads
  // equals their sum; stale re-counts some documents.
  return {.figures = {{"reads", reads},
                      {"documents", documents},
                      {"emptyBeforeFirstWrite", emptyBeforeFirstWrite},
                      {"failed", failed},
                      {"torn", torn},
                      {"stale", stale},
                      {"slowestReadMs", slowestRead}},
          .firstProblem = firstProblem};
}

}  // namespace olvero::testing
