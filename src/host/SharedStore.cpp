#include "host/SharedStore.h"

#include <filesystem>

#include "host/CommandError.h"
#include "payloads/AppGroupSuite.h"

namespace olvero {

std::string storeName(const DefaultsLocation& store) {
  const auto file = store.databaseFor(kAppGroupSuite);
  return file ? file->string() : std::string(kAppGroupSuite);
}

void changeStore(const DefaultsLocation& store, const std::function<void(DefaultsWriter&)>& change) {
  // SQLite says only "unable to open database file" of a folder.
  std::error_code ignored;
  if (const auto file = store.databaseFor(kAppGroupSuite); file && std::filesystem::is_directory(*file, ignored)) {
    throw CommandError("cannot open store " + file->string() + ": it is a directory");
  }
  try {
    DefaultsWriter writer = DefaultsWriter::open(kAppGroupSuite, store);
    change(writer);
  } catch (const DefaultsWriter::Error& error) {
    throw CommandError(error.what());
  }
}

}  // namespace olvero
