#include <gtest/gtest.h>

#include "tasks/TodoTxt.h"

namespace olvero {
namespace {

using namespace std::chrono;

// Each case feeds one line and names the task it must give. The priority markers (A), (B), (C) and
// (Z) read as 1, 2, 3 and 9. A lower-case marker, or an "x" not followed by a space, stays in the
// title. Creation and completion dates, `due:` and `rec:` leave the summary, while `+` and `@`
// words stay. A `due:` value that cannot be read (tomorrow, 30 February, 24:00) gives no due date
// but still leaves the title. Runs of spaces, tabs and a trailing `\r` collapse to single spaces.
TEST(TodoTxt, ReadsEachLinesMarkers) {
  struct Case {
    const char* line;
    const char* title;
    bool isOpen;
    std::optional<int> priority;
    // A date alone gives `DateOnlyDue`, and a date with a time gives `FloatingDue` on local days.
    std::optional<TaskDue> due;
  };
  const Case cases[] = {
      {"Call mum", "Call mum", true, std::nullopt, std::nullopt},
      {"(A) Call mum +family @phone due:2026-12-17", "Call mum +family @phone", true, 1, DateOnlyDue{2026y / 12 / 17}},
      {"(B) 2026-12-01 Pay rent due:2026-12-17T09:30 rec:1m", "Pay rent", true, 2,
       FloatingDue{local_days{2026y / 12 / 17} + 9h + 30min}},
      {"x 2026-12-16 2026-12-01 Water plants due:2026-12-16", "Water plants", false, std::nullopt,
       DateOnlyDue{2026y / 12 / 16}},
      {"x (C) Done with priority", "Done with priority", false, 3, std::nullopt},
      {"(Z) Low", "Low", true, 9, std::nullopt},
      {"xylophone lesson", "xylophone lesson", true, std::nullopt, std::nullopt},
      {"(a) lower case is text", "(a) lower case is text", true, std::nullopt, std::nullopt},
      {"Read https://example.org/a due:tomorrow", "Read https://example.org/a", true, std::nullopt, std::nullopt},
      {"Bad day due:2026-02-30", "Bad day", true, std::nullopt, std::nullopt},
      {"Bad hour due:2026-12-17T24:00", "Bad hour", true, std::nullopt, std::nullopt},
      {"  spaced\t  out  due:2026-12-17 \r", "spaced out", true, std::nullopt, DateOnlyDue{2026y / 12 / 17}},
      {"a:b:c stays, key: stays, :x stays", "a:b:c stays, key: stays, :x stays", true, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto tasks = parseTodoTxt(c.line);
    // `ASSERT_EQ` inside the loop ends the whole test at the first line that does not give exactly
    // one task. The streamed line names the case that failed.
    ASSERT_EQ(tasks.size(), 1u) << c.line;
    EXPECT_EQ(tasks[0].summary, c.title) << c.line;
    EXPECT_EQ(tasks[0].isOpen, c.isOpen) << c.line;
    EXPECT_EQ(tasks[0].priority, c.priority) << c.line;
    EXPECT_EQ(tasks[0].due, c.due) << c.line;
  }
}

TEST(TodoTxt, UidsFollowTheLineNotItsPlace) {
  // The three leading bytes are the UTF-8 byte order mark, and they must not reach the first
  // summary. The input also holds a blank line and a `\r\n` ending.
  const auto first = parseTodoTxt(
      "\xEF\xBB\xBF"
      "A\nB\n\nA\r\n");
  // Four lines give three tasks because the blank line gives none. The second "A" reads the same
  // as the first once `\r` is dropped, so its uid is the first uid plus "-2".
  ASSERT_EQ(first.size(), 3u);
  EXPECT_EQ(first[0].summary, "A");
  EXPECT_NE(first[0].uid, first[1].uid);
  EXPECT_EQ(first[2].uid, first[0].uid + "-2");

  // Inserting a line above shifts every position by one, yet "B" and "A" keep the uids they had.
  const auto moved = parseTodoTxt("New first line\nB\nA\n");
  EXPECT_EQ(moved[1].uid, first[1].uid);
  EXPECT_EQ(moved[2].uid, first[0].uid);
}

}  // namespace
}  // namespace olvero
