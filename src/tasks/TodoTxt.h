#pragma once

#include <string_view>
#include <vector>

#include "tasks/Task.h"

namespace olvero {

// The tasks of a todo.txt file, one a line (blank lines skipped):
//   x 2026-12-16 2026-12-01 (A) Call mum +family @phone due:2026-12-17 rec:1w
// "x " marks a task done (then its completion and creation dates); "(A)" to "(Z)" is its
// priority, A to H giving 1 to 8 and I to Z 9; a creation date may follow. "due:YYYY-MM-DD"
// gives a date-only due date, "due:YYYY-MM-DDTHH:MM" a floating time; a due value of neither
// form leaves the task undated. The title is the text without the completion mark, the
// priority, the leading dates and the key:value tags ("http://..." is text, not a tag);
// "+project" and "@context" stay as written. A task's uid is made from its line's text, so it
// stays the same while the line does, wherever the line moves.
std::vector<Task> parseTodoTxt(std::string_view text);

}  // namespace olvero
