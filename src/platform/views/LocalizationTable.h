#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/locale/PluralRule.h"
#include "platform/views/LocalizedStringKey.h"

namespace olvero {

// The extension's strings table for one language: for a key, the format shown in its place.
// A key whose text depends on a count has one format per plural form of the language, and the
// language's plural rule picks among them. An empty table shows every key as written.
struct LocalizationTable {
  std::map<std::string, std::string, std::less<>> formats;
  std::map<std::string, std::vector<std::string>, std::less<>> pluralFormats = {};
  PluralRule pluralRule = {};

  bool operator==(const LocalizationTable&) const = default;
};

// What a text made from `key` shows: the table's format for the key, or the key itself when
// the table has none, with the key's arguments filled in ("+%lld more" with 4: "+4 more").
// For a key with plural formats, the first integer argument is the count that picks the form,
// as gettext's ngettext picks it; a form the table lacks shows the key. Text arguments are
// shown as they are.
std::string localizedString(const LocalizedStringKey& key, const LocalizationTable& table);

}  // namespace olvero
