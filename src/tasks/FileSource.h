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

// What each file of a source gave when it last read well, kept by a running `sync`: a file
// caught half-written keeps giving its tasks until it reads again, and a file that has not
// changed since (the same inode, size and modification time, on the same day) is not read
// again, so that an edit in a folder of a thousand files reads one.
struct LastGoodFile {
  std::string signature;  // the file's identity and the day its tasks were read for
  std::vector<Task> tasks;
};
using LastGoodFiles = std::map<std::filesystem::path, LastGoodFile>;

// Reads an ics or todotxt source: its file, or for ics a folder's *.ics files (in name order;
// one bad file is that file's error, the others still give their tasks). Every error names its
// file. A file that cannot be read gives the tasks `lastGood` holds for it, if any; one that
// reads well replaces them there.
SourceRead readFileSource(const SourceConfig& source, const UserZone& zone, Date now,
                          LastGoodFiles* lastGood = nullptr);

}  // namespace olvero
