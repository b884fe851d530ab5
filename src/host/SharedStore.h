#pragma once

#include <functional>
#include <string>

#include "platform/defaults/DefaultsLocation.h"
#include "platform/defaults/UserDefaults.h"

namespace olvero {

// How messages name the application group's store: its file, or the suite when there is none.
std::string storeName(const DefaultsLocation& store);

// Opens the suite for writing and hands it to `change`. A failure to open or to write becomes a
// CommandError that names the file and the cause.
void changeStore(const DefaultsLocation& store, const std::function<void(DefaultsWriter&)>& change);

}  // namespace olvero
