#include "platform/views/LocalizationTable.h"

#include <vector>

#include "platform/views/StringFormat.h"

namespace olvero {
namespace {

const std::string& formatFor(const LocalizedStringKey& key, const LocalizationTable& table) {
  if (const auto plural = table.pluralFormats.find(key.key()); plural != table.pluralFormats.end()) {
    // Without a count, the first form, as gettext shows a plural entry asked for by its key.
    const std::size_t form = key.arguments().empty() ? 0 : table.pluralRule.formFor(key.arguments().front());
    return form < plural->second.size() ? plural->second[form] : key.key();
  }
  const auto entry = table.formats.find(key.key());
  return entry != table.formats.end() ? entry->second : key.key();
}

}  // namespace

std::string localizedString(const LocalizedStringKey& key, const LocalizationTable& table) {
  const std::string& format = formatFor(key, table);
  std::vector<std::string> arguments;
  arguments.reserve(key.arguments().size());
  for (const std::int64_t argument : key.arguments()) arguments.push_back(std::to_string(argument));
  return formatString(format, arguments);
}

}  // namespace olvero
