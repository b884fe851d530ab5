#include <gtest/gtest.h>

#include <fstream>

#include "support/TemporaryFolder.h"
#include "tasks/FileSource.h"

namespace olvero {
namespace {

using namespace std::chrono;

// 11:00 UTC is noon in Paris in December (UTC+1), the fixture's zone.
const Date kNoon{sys_days{2026y / 12 / 17} + 11h};

// The temporary ofstream is flushed and closed at the end of the statement, so the file is whole
// before the next read.
void writeFile(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

std::string oneTask(const std::string& uid) {
  // The single VTODO uses the uid as its summary too, with the CRLF line ends of iCalendar files.
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VTODO\r\nUID:" + uid + "\r\nSUMMARY:" + uid +
         "\r\nEND:VTODO\r\nEND:VCALENDAR\r\n";
}

std::vector<std::string> uids(const SourceRead& read) {
  std::vector<std::string> out;
  for (const Task& task : read.tasks) out.push_back(task.uid);
  return out;
}

class FileSourceTest : public ::testing::Test {
 protected:
  // lastGood defaults to null, so calls that pass none keep no memory between reads.
  SourceRead read(SourceType type, const std::filesystem::path& path, LastGoodFiles* lastGood = nullptr) const {
    return readFileSource({.name = "s", .type = type, .path = path}, zone_, kNoon, lastGood);
  }
  testing::TemporaryFolder folder_;
  UserZone zone_ = *UserZone::named("Europe/Paris");
};

TEST_F(FileSourceTest, AFoldersBadFileIsThatFilesErrorOnly) {
  const auto vdir = folder_.path() / "work";
  std::filesystem::create_directory(vdir);
  writeFile(vdir / "b.ics", oneTask("b"));
  writeFile(vdir / "a.ics", oneTask("a"));
  writeFile(vdir / "c.ics", "BEGIN:VCALENDAR\r\nBEGIN:VTODO\r\nUID:c\r\n");  // half-written
  // The dot-named temporary file and notes.txt are passed over without an error, since the first
  // read reports only c.ics.
  writeFile(vdir / ".d.ics.tmp", oneTask("tmp"));
  writeFile(vdir / "notes.txt", "not a calendar");

  LastGoodFiles lastGood;
  const SourceRead first = read(SourceType::ics, vdir, &lastGood);
  // a comes before b even though b.ics was written first.
  EXPECT_EQ(uids(first), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(first.errors, std::vector<std::string>{(vdir / "c.ics").string() +
                                                   ": not a whole iCalendar file (no END:VCALENDAR at its end)"});

  // A file caught half-written gives what it gave when it last read well.
  writeFile(vdir / "a.ics", oneTask("a").substr(0, 30));
  const SourceRead second = read(SourceType::ics, vdir, &lastGood);
  EXPECT_EQ(uids(second), (std::vector<std::string>{"a", "b"}));
  // c.ics and the now half-written a.ics each give an error, while a's task still comes from
  // lastGood.
  EXPECT_EQ(second.errors.size(), 2u);

  // A file removed takes its tasks with it.
  std::filesystem::remove(vdir / "a.ics");
  EXPECT_EQ(uids(read(SourceType::ics, vdir, &lastGood)), (std::vector<std::string>{"b"}));
  // Removal also drops the file's entry, so lastGood holds only files that still exist.
  EXPECT_FALSE(lastGood.contains(vdir / "a.ics"));
}

TEST_F(FileSourceTest, RefusesWhatCannotBeRead) {
  const auto big = folder_.path() / "big.txt";
  // The comma expression creates an empty file through the temporary ofstream and then yields the
  // path, which resize_file grows to one byte past the limit.
  std::filesystem::resize_file((std::ofstream(big), big), kMostSourceFileBytes + 1);
  const auto missing = folder_.path() / "missing.txt";
  struct Case {
    SourceType type;
    std::filesystem::path path;
    std::string error;
  };
  const Case cases[] = {
      {SourceType::todotxt, big, big.string() + ": larger than 16 MiB, the most a source file may hold"},
      {SourceType::todotxt, missing, missing.string() + ": No such file or directory"},
      {SourceType::todotxt, folder_.path(), folder_.path().string() + ": not a file"},
  };
  for (const Case& c : cases) {
    const SourceRead result = read(c.type, c.path);
    EXPECT_TRUE(result.tasks.empty()) << c.error;
    EXPECT_EQ(result.errors, std::vector<std::string>{c.error});
  }
}

TEST_F(FileSourceTest, ReadsATodoTxtFile) {
  const auto file = folder_.path() / "todo.txt";
  // Both lines become tasks: the 'x' line is kept, and the priority and the due tag are taken out
  // of the summary.
  writeFile(file, "(A) Call mum due:2026-12-17\nx done\n");
  const SourceRead result = read(SourceType::todotxt, file);
  ASSERT_EQ(result.tasks.size(), 2u);
  EXPECT_EQ(result.tasks[0].summary, "Call mum");
  EXPECT_TRUE(result.errors.empty());
}

}  // namespace
}  // namespace olvero
