/*
 * Prefixes a relative path with "./" and passes an absolute one through unchanged.
 */
#include "platform/defaults/StoreDatabase.h"

namespace olvero {

std::string sqliteFileName(const std::filesystem::path& file) {
  if (file.is_relative()) return (std::filesystem::path(".") / file).string();
  return file.string();
}

}  // namespace olvero
