// One process of the store's concurrency test: either the writer, which replaces one document
// many times, or a reader, which reads it in a loop with a new connection each time, as the
// widget extension does, and reports what it saw.
//
//   store_stress_peer write <dataHome> <suite> <writes> <landedFlag>
//   store_stress_peer read <dataHome> <suite> <writes> <landedFlag> <stopFlag> <report>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "platform/defaults/UserDefaults.h"
#include "support/PeerReport.h"
#include "support/ReaderLoop.h"
#include "support/StressDocument.h"

namespace olvero {
namespace {

constexpr std::string_view kKey = "widget_reminders_data";
// The writer reconnects now and then, so that readers also meet a writer that opens the store,
// and one that closes it and checkpoints the log.
constexpr std::uint64_t kWritesPerConnection = 250;

int write(const DefaultsLocation& location, const std::string& suite, std::uint64_t writes,
          const std::string& landedFlag) {
  try {
    std::optional<DefaultsWriter> writer;
    for (std::uint64_t index = 0; index < writes; ++index) {
      if (index % kWritesPerConnection == 0) {
        writer.reset();
        writer.emplace(DefaultsWriter::open(suite, location));
      }
      writer->setData(kKey, stressDocument::make(index));
      if (index == 0) std::ofstream{landedFlag};
    }
    return EXIT_SUCCESS;
  } catch (const DefaultsWriter::Error& error) {
    std::fprintf(stderr, "store_stress_peer: %s\n", error.what());
    return EXIT_FAILURE;
  }
}

int read(const DefaultsLocation& location, const std::string& suite, std::uint64_t writes,
         const std::string& landedFlag, const std::string& stopFlag, const std::string& report) {
  const auto readOnce = [&]() -> testing::ReadOutcome {
    auto defaults = UserDefaults::open(suite, location);
    const auto data = defaults ? defaults->dataForKey(kKey) : std::nullopt;
    if (!data) return testing::reading::NothingStored{};
    const auto index = stressDocument::indexOf(*data);
    if (!index || *index >= writes) {
      return testing::reading::Torn{std::to_string(data->size()) + " bytes that no write produced, beginning " +
                                    data->substr(0, 16)};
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
  if (mode == "write" && argc == 6) {
    return olvero::write({std::nullopt, argv[2]}, argv[3], std::stoull(argv[4]), argv[5]);
  }
  if (mode == "read" && argc == 8) {
    return olvero::read({std::nullopt, argv[2]}, argv[3], std::stoull(argv[4]), argv[5], argv[6], argv[7]);
  }
  std::fprintf(stderr,
               "usage: store_stress_peer write <dataHome> <suite> <writes> <landedFlag>\n"
               "       store_stress_peer read <dataHome> <suite> <writes> <landedFlag> <stopFlag> <report>\n");
  return 2;
}
