/*
 * Turns a key into the text shown for it. formatFor picks a format: a plural form chosen by the
 * key's count, a plain format, or else the key itself. localizedString then writes each argument
 * as text and fills the format's directives with them.
 */
#include "platform/views/LocalizationTable.h"

#include <vector>

#include "platform/views/Overloaded.h"
#include "platform/views/StringFormat.h"

namespace olvero {
namespace {

const std::string& formatFor(const LocalizedStringKey& key, const LocalizationTable& table) {
  if (const auto plural = table.pluralFormats.find(key.key()); plural != table.pluralFormats.end()) {
    // Without a count, the first form, as gettext shows a plural entry asked for by its key.
    const auto count = key.count();
    const std::size_t form = count ? table.pluralRule.formFor(*count) : 0;
    // A form index past the listed forms, e.g. form 2 of a two-form entry, falls back to the key.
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
  for (const LocalizedStringKey::Argument& argument : key.arguments()) {
    // Integers become decimal text, e.g. 4 becomes "4"; text arguments pass through unchanged.
    arguments.push_back(std::visit(Overloaded{[](std::int64_t integer) { return std::to_string(integer); },
                                              [](const std::string& text) { return text; }},
                                   argument));
  }
  return formatString(format, arguments);
}

}  // namespace olvero
