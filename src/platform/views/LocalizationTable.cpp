#include "platform/views/LocalizationTable.h"

#include <vector>

#include "platform/views/StringFormat.h"

namespace olvero {

std::string localizedString(const LocalizedStringKey& key, const LocalizationTable& table) {
  const auto entry = table.formats.find(key.key());
  const std::string& format = entry != table.formats.end() ? entry->second : key.key();
  std::vector<std::string> arguments;
  arguments.reserve(key.arguments().size());
  for (const std::int64_t argument : key.arguments()) arguments.push_back(std::to_string(argument));
  return formatString(format, arguments);
}

}  // namespace olvero
