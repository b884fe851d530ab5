#pragma once

#include <string>
#include <vector>

#include "tasks/Task.h"

namespace olvero {

// What reading a source, or one file of it, gave: its tasks, and a sentence for each thing
// that was wrong (naming the file or list). Tasks may come with errors: a folder's good files
// still give theirs, and a recurrence that had to be cut still gives what came before the cut.
struct SourceRead {
  std::vector<Task> tasks{};
  std::vector<std::string> errors{};
};

}  // namespace olvero
