#include "desktop/MonitorIdentity.h"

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

bool namesMonitor(std::string_view named, std::string_view identity, std::string_view connector) {
  named = trimmed(named);
  if (named.empty()) return false;
  return (!identity.empty() && named == identity) || named == connector;
}

}  // namespace olvero
