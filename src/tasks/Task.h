#pragma once

#include <optional>
#include <string>

#include "tasks/TaskDue.h"

namespace olvero {

// One task as a source gives it, or one instance of a recurring task.
struct Task {
  std::string uid{};              // unique within its source
  std::string instance{};         // the recurrence instance ("20261217T090000Z"); empty for a single task
  std::string summary{};          // as written, trimmed
  std::optional<TaskDue> due{};   // none: undated
  std::optional<int> priority{};  // 1 (highest) to 9; none: no priority
  bool isOpen = true;             // false once completed or cancelled

  bool operator==(const Task&) const = default;
};

}  // namespace olvero
