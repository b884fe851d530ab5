// readPlacementFile on arbitrary text, as a hand-edited desktop.ini may hold anything, and
// the placements the host would show from it. Besides crashes, a finding is a problem line
// that is empty or spans lines: each is printed as one line of the host's report.

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "desktop/PlacementFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::array<std::string, 2> kinds = {"RemindersWidget", "SuggestionsWidget"};
  const olvero::PlacementFile file =
      olvero::readPlacementFile(std::string_view(reinterpret_cast<const char*>(data), size), kinds);
  for (const std::string& problem : file.problems) {
    if (problem.empty() || problem.find('\n') != std::string::npos) {
      std::fprintf(stderr, "a problem that is not one line: '%s'\n", problem.c_str());
      std::abort();
    }
  }
  (void)olvero::placementsToShow(file);
  return 0;
}
