// Every input the tool reads stops at 16 MiB and says so, whatever it is: a file, a device
// without end, standard input, or a value in the store. Nothing is stored meanwhile.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "support/FileBytes.h"
#include "support/ToolProcess.h"

namespace olvero {
namespace {

using testing::readFile;
using testing::ToolProcess;
using testing::ToolRun;
using testing::writeFile;

using ::testing::HasSubstr;

// An address space the tool fits in many times over, but that reading /dev/zero to its end
// would exhaust: without a bound a read ends in an abort, not in a message. AddressSanitizer
// reserves terabytes of address space up front, so its builds go without.
#if defined(__SANITIZE_ADDRESS__)
constexpr const char* kMemoryCap = "";
#else
constexpr const char* kMemoryCap = "ulimit -v 262144";
#endif

constexpr std::size_t kLimit = std::size_t{16} << 20;

class InputLimitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(tool_.run("write reminders " + std::string(OLVERO_EXAMPLES) + "/reminders.json").status, 0);
    before_ = tool_.run("store get widget_reminders_data").out;
    // Sparse: the file says its size without taking the disk.
    std::filesystem::resize_file(writeEmpty("large.json"), kLimit + 4);
  }

  std::filesystem::path writeEmpty(const std::string& name) {
    writeFile(tool_.folder() / name, "");
    return tool_.folder() / name;
  }

  ToolProcess tool_;
  std::string before_;
};

TEST_F(InputLimitTest, EveryInputStopsAtTheLimitAndSaysSo) {
  const std::string large = tool_.path("large.json");
  const std::string view = "view --kind RemindersWidget --family small --scheme light --entry ";
  const struct {
    std::string arguments;
    std::string input;
    std::string name;  // how the message names the input
  } cases[] = {
      {"write reminders /dev/zero", "", "/dev/zero"},
      {"write reminders -", "/dev/zero", "standard input"},
      {"write suggestions " + large, "", large},
      {"check reminders /dev/zero", "", "/dev/zero"},
      {"check reminders -", "/dev/zero", "standard input"},
      {"store put widget_reminders_data --data-file /dev/zero", "", "/dev/zero"},
      {"store put widget_reminders_data --data-file -", "/dev/zero", "standard input"},
      {"store put widget_reminders_data --data-file " + large, "", large},
      {view + "/dev/zero", "", "/dev/zero"},
      {view + "-", "/dev/zero", "standard input"},
      {view + large, "", large},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const ToolRun run = tool_.run(c.arguments, {.setup = kMemoryCap, .input = c.input, .output = ""});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.err, "olvero-widgets: " + c.name + ": larger than 16 MiB, the most the tool reads\n");
    EXPECT_EQ(run.out, "");
  }
  EXPECT_EQ(tool_.run("store get widget_reminders_data").out, before_);
}

TEST_F(InputLimitTest, ADocumentOfExactlyTheLimitIsReadWhole) {
  // 16 MiB of spaces around an empty list: read to its end, then decoded.
  std::string document = R"({"reminders": [], "total": 0, "date": ""})";
  document.resize(kLimit, ' ');
  writeFile(tool_.folder() / "spaced.json", document);
  const ToolRun run = tool_.run("write reminders " + tool_.path("spaced.json"));
  EXPECT_EQ(run.status, 0) << run.err;
}

// A value larger than the limit, put there by another program: measured, not read.
TEST_F(InputLimitTest, AStoredValueOverTheLimitIsMeasuredNotRead) {
  constexpr std::size_t kStored = 40'000'000;
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(tool_.store().c_str(), &db), SQLITE_OK);
  for (const char* key : {"widget_reminders_data", "raw_text"}) {
    const std::string value =
        std::string(key) == "raw_text" ? "CAST(zeroblob(40000000) AS TEXT)" : "zeroblob(40000000)";
    const std::string sql =
        "INSERT OR REPLACE INTO user_defaults (key, value) VALUES ('" + std::string(key) + "', " + value + ")";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  }
  ASSERT_EQ(sqlite3_close(db), SQLITE_OK);

  const std::string tooLarge = " holds " + std::to_string(kStored) + " bytes, more than the 16 MiB the tool reads";
  const ToolRun get = tool_.run("store get widget_reminders_data");
  EXPECT_EQ(get.status, 1);
  EXPECT_EQ(get.out, "");
  EXPECT_THAT(get.err, HasSubstr("'widget_reminders_data' in " + tool_.store().string() + tooLarge));
  const ToolRun text = tool_.run("store get raw_text");
  EXPECT_EQ(text.status, 1);
  EXPECT_THAT(text.err, HasSubstr("'raw_text' in " + tool_.store().string() + tooLarge));
  const ToolRun check = tool_.run("check reminders");
  EXPECT_EQ(check.status, 1);
  EXPECT_THAT(check.err, HasSubstr(tooLarge + ": the widget shows its empty state"));
  // The widget's read path says nothing and shows its empty state.
  const ToolRun timeline = tool_.run("timeline --kind RemindersWidget --family large");
  EXPECT_EQ(timeline.status, 0) << timeline.err;
  EXPECT_EQ(timeline.err, "");
  EXPECT_THAT(timeline.out, HasSubstr(R"("total": 0)"));
}

}  // namespace
}  // namespace olvero
