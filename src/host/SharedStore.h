#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/defaults/DefaultsLocation.h"
#include "platform/defaults/UserDefaults.h"

namespace olvero {

// How messages name the application group's store: its file, or the suite when there is none.
std::string storeName(const DefaultsLocation& store);

// Opens the suite for writing and hands it to `change`. A failure to open or to write becomes a
// CommandError that names the file and the cause.
void changeStore(const DefaultsLocation& store, const std::function<void(DefaultsWriter&)>& change);

// The value under `key`, for a command that says why there is none: a CommandError names the
// real cause (no store, cannot open, not a database, another program's database, locked,
// no such key, larger than the tool reads). Never changes the store.
StoredValue readStoredValue(const DefaultsLocation& store, std::string_view key);

}  // namespace olvero
