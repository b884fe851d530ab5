#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace olvero::testing {

// What a peer process tells its test when it ends, in a file: one line of "label value" pairs,
// then the first problem it saw (empty when none) on a line of its own.
struct PeerReport {
  std::vector<std::pair<std::string, long>> figures;  // in the order they were added
  std::string firstProblem;

  // The figure under `label`, or -1 when the report has none.
  long operator[](const std::string& label) const;
};

// Writes the report; false when the file could not be written.
bool writePeerReport(const PeerReport& report, const std::filesystem::path& file);
// Reads a report back; a missing or unreadable file gives a report without figures.
PeerReport readPeerReport(const std::filesystem::path& file);

}  // namespace olvero::testing
