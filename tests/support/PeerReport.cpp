/*
 * Writes and reads a peer report's two-line text form: space-separated label and value pairs, then
 * the first problem. Reading gives back what was written when no label has spaces and the problem
 * has no newline.
 */
#include "support/PeerReport.h"

#include <fstream>
#include <sstream>

#include "support/FileBytes.h"

namespace olvero::testing {

long PeerReport::operator[](const std::string& label) const {
  for (const auto& [name, value] : figures) {
    if (name == label) return value;
  }
  // A figure that is truly -1 looks the same as a missing one.
  return -1;
}

bool writePeerReport(const PeerReport& report, const std::filesystem::path& file) {
  std::ofstream out(file);
  const char* separator = "";
  for (const auto& [label, value] : report.figures) {
    // The separator is empty before the first pair, so the line has no leading space.
    out << separator << label << " " << value;
    separator = " ";
  }
  out << "\n" << report.firstProblem << "\n";
  return static_cast<bool>(out);
}

PeerReport readPeerReport(const std::filesystem::path& file) {
  std::istringstream in(readFile(file));
  PeerReport report;
  std::string line;
  std::getline(in, line);
  std::istringstream figures(line);
  std::string label;
  long value = 0;
  while (figures >> label >> value) report.figures.emplace_back(label, value);
  std::getline(in, report.firstProblem);
  return report;
}

}  // namespace olvero::testing
