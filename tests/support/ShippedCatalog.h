#pragma once

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "platform/views/MessageCatalog.h"

namespace olvero::testing {

// The catalog the build compiled from po/LANGUAGE.po. A test binary that includes this
// links olvero_catalogs, which says where they are and builds them first.
inline LocalizationTable shippedCatalog(const std::string& language) {
  const std::string file = std::string(OLVERO_LOCALE_BUILD_DIR) + "/" + language + "/LC_MESSAGES/olvero-widgets.mo";
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("no catalog at " + file);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto table = readMessageCatalog(bytes);
  if (const auto* error = std::get_if<MessageCatalogError>(&table))
    throw std::runtime_error(file + ": " + error->message);
  return std::get<LocalizationTable>(std::move(table));
}

}  // namespace olvero::testing
