#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "platform/views/LocalizationTable.h"

namespace olvero {

struct MessageCatalogError {
  std::string message;  // what is wrong with the bytes, e.g. "not a message catalog"
};

// A gettext catalog (the `.mo` file msgfmt writes) read into a table: each translated message
// by its key, plural messages with every form, and the rule of the catalog's Plural-Forms
// header (English's when it has none). The file format is GNU gettext's, in either byte order;
// the catalog must be in UTF-8, and every key and translation well-formed UTF-8. Entries with a message context are not
// keys of ours and are left out. Reads the bytes only: no global locale or text domain is involved, so two tables for
// two languages can be used side by side.
std::variant<LocalizationTable, MessageCatalogError> readMessageCatalog(std::string_view bytes);

}  // namespace olvero
