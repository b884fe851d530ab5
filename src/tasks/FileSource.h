#pragma once

#include <filesystem>
#include <map>
#include <vector>

#include "platform/dates/Date.h"
#include "tasks/BoundedFile.h"
#include "tasks/SourceConfig.h"
#include "tasks/SourceRead.h"
#include "tasks/UserZone.h"

namespace olvero {

// The tasks each file of a source gave when it last read well, kept by a running `sync` so
// that a file caught half-written keeps giving its tasks until it reads again.
using LastGoodFiles = std::map<std::filesystem::path, std::vector<Task>>;

// Reads an ics or todotxt source: its file, or for ics a folder's *.ics files (in name order;
// one bad file is that file's error, the others still give their tasks). Every error names its
// file. A file that cannot be read gives the tasks `lastGood` holds for it, if any; one that
// reads well replaces them there.
SourceRead readFileSource(const SourceConfig& source, const UserZone& zone, Date now,
                          LastGoodFiles* lastGood = nullptr);

}  // namespace olvero
