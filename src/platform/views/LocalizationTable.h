#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/views/LocalizedStringKey.h"

namespace olvero {

// The extension's strings table: for a key, the format shown in its place. The extension ships
// none, so the host hands in an empty table and every key shows as written.
struct LocalizationTable {
  std::map<std::string, std::string, std::less<>> formats;

  bool operator==(const LocalizationTable&) const = default;
};

// What a text made from `key` shows: the table's format for the key, or the key itself when
// the table has none, with the key's arguments filled in ("+%lld more" with 4: "+4 more").
std::string localizedString(const LocalizedStringKey& key, const LocalizationTable& table);

}  // namespace olvero
