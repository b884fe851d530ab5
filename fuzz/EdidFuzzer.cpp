// parseEdid and the monitor identity made from it, on arbitrary bytes. Half of the inputs are
// given a valid header and checksum first, so that the fields behind them are read at all.
// Besides crashes and undefined behaviour, the findings are texts that could not go into a
// placement file or onto a terminal: longer than a descriptor, or not printable ASCII.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "desktop/Edid.h"
#include "desktop/MonitorIdentity.h"

namespace {

bool printable(const std::string& text) {
  for (const char c : text) {
    if (c < 0x20 || c > 0x7E) return false;
  }
  return true;
}

void fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> bytes(data, data + size);
  if (!bytes.empty() && bytes.front() % 2 == 1 && bytes.size() >= 128) {
    const std::uint8_t header[] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
    std::copy(std::begin(header), std::end(header), bytes.begin());
    const unsigned sum = std::accumulate(bytes.begin(), bytes.begin() + 127, 0U);
    bytes[127] = static_cast<std::uint8_t>((256 - sum % 256) % 256);
  }
  const std::optional<olvero::Edid> edid = olvero::parseEdid(bytes);
  if (!edid) return 0;
  for (const auto& text : {edid->make, edid->serial, edid->name}) {
    if (text && (text->empty() || text->size() > 13 || !printable(*text)))
      fail("an EDID text that is not a short line");
  }
  if (edid->make && edid->make->size() != 3) fail("a maker's id that is not three letters");
  const std::string identity = olvero::monitorIdentity(*edid);
  if (!printable(identity)) fail("an identity that is not printable");
  return 0;
}
