// One process of the store's load test: the companion's side, which replaces the reminders
// document again and again, or the extension's side, which asks the reminders provider for
// large timelines in a loop, each on a new handle on the store, and reports what it saw.
//
//   store_load_peer write <dataHome> <first> <writes> <seconds> <landedFlag> <progress> <report>
//       writes documents first ... first + writes - 1, or fewer when <seconds> run out; writes 0
//       means until killed. After each commit the index goes to <progress>; at the end <report>
//       gets the figures.
//   store_load_peer read <dataHome> <landedFlag> <stopFlag> <report>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "payloads/AppGroupSuite.h"
#include "payloads/PayloadStore.h"
#include "platform/defaults/UserDefaults.h"
#include "reliability/LoadDocument.h"
#include "reminders/RemindersProvider.h"
#include "support/PeerReport.h"
#include "support/ReaderLoop.h"

namespace olvero {
namespace {

// The companion reconnects now and then, so that readers also meet a writer that opens the
// store, and one that closes it and checkpoints the log.
constexpr std::uint64_t kWritesPerConnection = 100;
// A writer left alone by a broken test stops by itself.
constexpr auto kDeadline = std::chrono::seconds(60);

using Clock = std::chrono::steady_clock;

long millisecondsSince(Clock::time_point start) {
  return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

// The last committed index, in a fixed-width record rewritten in place, so that the test can
// read it at any moment, even after a SIGKILL, and find one whole number.
void recordProgress(int file, std::uint64_t index) {
  char record[24];
  const int length = std::snprintf(record, sizeof record, "%20llu\n", static_cast<unsigned long long>(index));
  if (::pwrite(file, record, static_cast<std::size_t>(length), 0) != length) std::abort();
}

int write(const DefaultsLocation& location, std::uint64_t first, std::uint64_t writes, std::chrono::seconds budget,
          const std::string& landedFlag, const std::string& progressFile, const std::string& report) {
  const int progress = ::open(progressFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (progress < 0) return EXIT_FAILURE;
  long slowestWrite = 0;
  std::uint64_t written = 0;
  const auto deadline = Clock::now() + std::min<Clock::duration>(budget, kDeadline);
  try {
    std::optional<DefaultsWriter> writer;
    for (std::uint64_t index = first; (writes == 0 || index < first + writes) && Clock::now() < deadline; ++index) {
      const std::string document = loadDocument::encoded(index);
      const auto start = Clock::now();
      if (written % kWritesPerConnection == 0) {
        writer.reset();
        writer.emplace(DefaultsWriter::open(kAppGroupSuite, location));
      }
      writer->setData(kRemindersPayloadKey, document);
      slowestWrite = std::max(slowestWrite, millisecondsSince(start));
      recordProgress(progress, index);
      if (written++ == 0) std::ofstream{landedFlag};
    }
  } catch (const DefaultsWriter::Error& error) {
    std::fprintf(stderr, "store_load_peer: %s\n", error.what());
    return EXIT_FAILURE;
  }
  const testing::PeerReport figures{
      .figures = {{"writes", static_cast<long>(written)}, {"slowestWriteMs", slowestWrite}}, .firstProblem = ""};
  return testing::writePeerReport(figures, report) ? EXIT_SUCCESS : EXIT_FAILURE;
}

int read(const DefaultsLocation& location, const std::string& landedFlag, const std::string& stopFlag,
         const std::string& report) {
  const RemindersProvider provider;
  const TimelineProviderContext context{.family = WidgetFamily::systemLarge,
                                        .now = fixedClock(*parseRfc3339("2026-03-29T21:40:00Z")),
                                        .defaults = location};
  const auto readOnce = [&]() -> testing::ReadOutcome {
    std::optional<RemindersEntry> entry;
    provider.getTimeline(context, [&entry](Timeline<RemindersEntry> timeline) {
      if (timeline.entries.size() == 1) entry = std::move(timeline.entries.front());
    });
    if (!entry) return testing::reading::Failed{"a timeline without exactly one entry"};
    if (entry->reminders.empty() && entry->total == 0) return testing::reading::NothingStored{};
    const auto index = loadDocument::indexOf(*entry);
    if (!index) {
      return testing::reading::Torn{"an entry that no whole document gives, total " + std::to_string(entry->total) +
                                    ", first item " + entry->reminders.front().id};
    }
    return testing::reading::WholeDocument{*index};
  };
  return testing::writePeerReport(testing::readUntilStopped(landedFlag, stopFlag, readOnce), report) ? EXIT_SUCCESS
                                                                                                     : EXIT_FAILURE;
}

}  // namespace
}  // namespace olvero

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "write" && argc == 9) {
    return olvero::write({std::nullopt, argv[2]}, std::stoull(argv[3]), std::stoull(argv[4]),
                         std::chrono::seconds(std::stoll(argv[5])), argv[6], argv[7], argv[8]);
  }
  if (mode == "read" && argc == 6) {
    return olvero::read({std::nullopt, argv[2]}, argv[3], argv[4], argv[5]);
  }
  std::fprintf(stderr,
               "usage: store_load_peer write <dataHome> <first> <writes> <seconds> <landedFlag> <progress> <report>\n"
               "       store_load_peer read <dataHome> <landedFlag> <stopFlag> <report>\n");
  return 2;
}
