#include "desktop/MonitorIdentity.h"

#include <array>
#include <cstdio>

namespace olvero {
namespace {

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::string monitorIdentity(std::string_view make, std::string_view model, std::string_view serial) {
  make = trimmed(make);
  model = trimmed(model);
  serial = trimmed(serial);
  if (make.empty() && model.empty()) return {};
  std::string identity;
  for (const std::string_view part : {make, model, serial}) {
    if (part.empty()) continue;
    if (!identity.empty()) identity += ' ';
    identity += part;
  }
  return identity;
}

std::string monitorIdentity(const Edid& edid) {
  std::string model = edid.name.value_or("");
  if (model.empty() && edid.make) {
    std::array<char, 7> code{};
    std::snprintf(code.data(), code.size(), "0x%04X", static_cast<unsigned>(edid.productCode));
    model = code.data();
  }
  return monitorIdentity(edid.make.value_or(""), model, edid.serial.value_or(""));
}

bool namesMonitor(std::string_view named, std::string_view identity, std::string_view connector) {
  named = trimmed(named);
  if (named.empty()) return false;
  return (!identity.empty() && named == identity) || named == connector;
}

}  // namespace olvero
