#pragma once

#include <string>
#include <vector>

#include "tasks/Task.h"

namespace olvero {

// What one configured source gives: its tasks under the source's name, which makes their ids.
struct SourceTasks {
  std::string name{};
  bool includeUndated = false;  // `undated=yes`: open tasks without a due date are shown too
  std::vector<Task> tasks{};
};

}  // namespace olvero
