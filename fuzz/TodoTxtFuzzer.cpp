// Arbitrary bytes as a todo.txt file, to its tasks and on to the reminders document `sync`
// writes from them (TaskDocument.h). Besides crashes, a finding is a document the widget does
// not read back as written, a title that keeps a word's separator at an end, or uids that are
// not unique.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string_view>

#include "TaskDocument.h"
#include "tasks/TodoTxt.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<olvero::Task> tasks = olvero::parseTodoTxt(std::string_view(reinterpret_cast<const char*>(data), size));
  std::set<std::string> uids;
  for (const olvero::Task& task : tasks) {
    const std::string_view title = task.summary;
    // Words are separated by spaces and tabs; a line ends at a line feed.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n'; };
    if (!title.empty() && (blank(title.front()) || blank(title.back()))) {
      std::fprintf(stderr, "a title with white space at an end: '%s'\n", task.summary.c_str());
      std::abort();
    }
    if (!uids.insert(task.uid).second) {
      std::fprintf(stderr, "the uid %s twice\n", task.uid.c_str());
      std::abort();
    }
  }
  olvero::checkRemindersDocument(std::move(tasks));
  return 0;
}
