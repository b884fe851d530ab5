// Arbitrary bytes as an .ics file, read through libical to its tasks (recurrences expanded,
// zones applied) and on to the reminders document `sync` writes from them (TaskDocument.h).
// Besides crashes, leaks and inputs that take longer than the timeout (recurrences are cut
// after a bounded number of steps), a finding is a document the widget does not read back as
// written, or a failure without a word on what failed.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "TaskDocument.h"
#include "tasks/IcsCalendar.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  olvero::SourceRead read = olvero::readIcsCalendar(std::string_view(reinterpret_cast<const char*>(data), size),
                                                    olvero::taskFuzzingZone(), olvero::taskFuzzingNow());
  for (const std::string& error : read.errors) {
    if (error.empty()) {
      std::fprintf(stderr, "an empty error\n");
      std::abort();
    }
  }
  olvero::checkRemindersDocument(std::move(read.tasks));
  return 0;
}
