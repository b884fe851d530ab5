// The tool writes only to stores of its own: another program's database is refused and left as
// it was, a store it could not make is removed, and the commands that read a store name the
// real reason when they cannot.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <set>

#include "support/FileBytes.h"
#include "support/ToolProcess.h"

namespace olvero {
namespace {

using testing::readFile;
using testing::ToolProcess;
using testing::ToolRun;
using testing::writeFile;

using ::testing::HasSubstr;

// A connection of another program on a database file.
class Database {
 public:
  // sqlite3_open creates the file when it is missing, so a test can make the tool's store itself
  // before the tool ever runs.
  explicit Database(const std::filesystem::path& file) { EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK); }
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  // A close that fails, for instance with a statement left unfinalized, fails the test instead of
  // going unnoticed.
  ~Database() { EXPECT_EQ(sqlite3_close(db_), SQLITE_OK); }

  void execute(const std::string& sql) {
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
        << sql << ": " << (message != nullptr ? message : "");
    sqlite3_free(message);
  }

  // The callback overwrites the result on each row, so the last row's first column wins; no rows,
  // a NULL or an error all give an empty string.
  std::string textOf(const std::string& sql) {
    std::string result;
    sqlite3_exec(
        db_, sql.c_str(),
        [](void* out, int, char** values, char**) {
          *static_cast<std::string*>(out) = values[0] != nullptr ? values[0] : "";
          return 0;
        },
        &result, nullptr);
    return result;
  }

 private:
  sqlite3* db_ = nullptr;
};

// Only the names of the folder's direct entries, so a comparison catches any side file created or
// removed beside the store.
std::set<std::string> filesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

const std::string kExamples = OLVERO_EXAMPLES;
// The exact shape the tool expects for its values table; the cases below add something else to it
// to show that the table alone does not make a store the tool's own.
const std::string kValuesTable =
    "CREATE TABLE user_defaults (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT";

TEST(StoreOwnershipTest, AnotherProgramsDatabaseIsRefusedAndLeftAsItWas) {
  const struct {
    const char* name;
    std::string sql;
  } databases[] = {
      {"notes", "CREATE TABLE notes (body TEXT); INSERT INTO notes VALUES ('keep me')"},
      {"notesWithAWriteAheadLog", "PRAGMA journal_mode = WAL; CREATE TABLE notes (body TEXT)"},
      {"ourTableAndAnother", kValuesTable + "; CREATE TABLE notes (body TEXT)"},
      {"ourTableUnderAnotherApplicationId", kValuesTable + "; PRAGMA application_id = 1234"},
      {"ourTableWithAUserVersion", kValuesTable + "; PRAGMA user_version = 7"},
      {"aTableOfTheSameNameAndAnotherShape", "CREATE TABLE user_defaults (key TEXT, value BLOB)"},
  };
  // Each database gets a fresh ToolProcess, so each has its own folder and store file.
  for (const auto& database : databases) {
    SCOPED_TRACE(database.name);
    ToolProcess tool;
    // The temporary Database closes at the end of this statement, before the tool opens the file.
    Database(tool.store()).execute(database.sql);
    const std::string before = readFile(tool.store());
    const std::set<std::string> files = filesIn(tool.folder());
    for (const std::string& write :
         {"write reminders " + kExamples + "/reminders.json", std::string("store put greeting --string hello"),
          std::string("store delete greeting")}) {
      SCOPED_TRACE(write);
      // Every one of the three writes fails with status 1 and leaves the other program's database
      // untouched.
      const ToolRun run = tool.run(write);
      EXPECT_EQ(run.status, 1);
      EXPECT_THAT(run.err, HasSubstr("store " + tool.store().string() + " is not a store of this tool ("));
      EXPECT_THAT(run.err, HasSubstr("another program's database is left as it is\n"));
    }
    // Reads refuse the database the same way, but without the note about leaving it as it is.
    for (const std::string read : {"check reminders", "store get widget_reminders_data"}) {
      SCOPED_TRACE(read);
      const ToolRun run = tool.run(read);
      EXPECT_EQ(run.status, 1);
      EXPECT_THAT(run.err, HasSubstr("store " + tool.store().string() + " is not a store of this tool ("));
    }
    // The widget still answers, showing its empty state with total 0 instead of failing.
    const ToolRun timeline = tool.run("timeline --kind RemindersWidget --family small");
    EXPECT_EQ(timeline.status, 0) << timeline.err;
    EXPECT_THAT(timeline.out, HasSubstr(R"("total": 0)"));
    // Byte for byte: the tool opened the file but changed nothing in it.
    EXPECT_EQ(readFile(tool.store()), before);
    // SQLite's readers of a write-ahead log make its side files; any other file is left alone
    // entirely.
    if (!std::string(database.name).ends_with("WriteAheadLog")) {
      EXPECT_EQ(filesIn(tool.folder()), files);
    }
  }
}

// A store made before stores were marked: the values table alone, in a write-ahead log.
TEST(StoreOwnershipTest, AStoreMadeBeforeTheMarkIsReadAndMarkedOnTheNextWrite) {
  ToolProcess tool;
  const std::string document = readFile(kExamples + "/reminders.json");
  {
    Database before(tool.store());
    before.execute("PRAGMA journal_mode = WAL; " + kValuesTable);
    // The document goes in as a hex blob literal, two upper-case digits per byte: a byte of value
    // 171 becomes AB.
    before.execute("INSERT INTO user_defaults VALUES ('widget_reminders_data', CAST(x'" + [&] {
      std::string hex;
      for (const unsigned char c : document) {
        static constexpr char kDigits[] = "0123456789ABCDEF";
        hex += kDigits[c >> 4];
        hex += kDigits[c & 15];
      }
      return hex;
    }() + "' AS BLOB))");
  }
  const std::string unmarked = readFile(tool.store());
  const ToolRun check = tool.run("check reminders");
  EXPECT_EQ(check.status, 0) << check.err;
  // The example has 9 reminders, 7 of them open, and the timeline counts the 7 open ones.
  EXPECT_THAT(check.out, HasSubstr("9 reminders, 7 open"));
  EXPECT_THAT(tool.run("timeline --kind RemindersWidget --family small").out, HasSubstr(R"("total": 7)"));
  // Reading an unmarked store does not mark it; only the write below does.
  EXPECT_EQ(readFile(tool.store()), unmarked);

  ASSERT_EQ(tool.run("store put greeting --string hello").status, 0);
  Database after(tool.store());
  EXPECT_EQ(after.textOf("PRAGMA application_id"), std::to_string(0x4F6C5764));
  EXPECT_EQ(after.textOf("PRAGMA user_version"), "1");
  EXPECT_EQ(tool.run("check reminders").status, 0);
}

TEST(StoreOwnershipTest, ANewStoreIsMarkedAndOneThatCouldNotBeMadeIsRemoved) {
  ToolProcess tool;
  ASSERT_EQ(tool.run("write reminders " + kExamples + "/reminders.json").status, 0);
  {
    Database made(tool.store());
    EXPECT_EQ(made.textOf("PRAGMA application_id"), std::to_string(0x4F6C5764));
    EXPECT_EQ(made.textOf("PRAGMA user_version"), "1");
  }

  // An empty file, as a creation cut short leaves it, is an empty database: set up as new.
  writeFile(tool.folder() / "empty.sqlite", "");
  const std::string empty = "--store " + ToolProcess::quoted(tool.path("empty.sqlite")) + " ";
  // The empty file is set up as a new store and holds the value afterwards, so no "not a database"
  // error is raised for it.
  ASSERT_EQ(tool.run(empty + "store put greeting --string hello").status, 0);
  EXPECT_EQ(tool.run(empty + "store get greeting").out, "hello");

  // No file may grow past 512 bytes: SQLite makes the file, then fails to write its first page
  // (the message still fits). The signal of a file grown too large is ignored, so that the
  // write fails with EFBIG.
  const std::filesystem::path folder = tool.folder() / "new";
  std::filesystem::create_directory(folder);
  const ToolRun run = tool.run("--store " + ToolProcess::quoted((folder / "store.sqlite").string()) +
                                   " write reminders " + kExamples + "/reminders.json",
                               {.setup = "trap '' XFSZ; ulimit -f 1", .input = "", .output = ""});
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.err, HasSubstr("store " + (folder / "store.sqlite").string()));
  // Nothing is left in the folder: the half-made store is removed.
  EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST(StoreOwnershipTest, ReadsNameTheRealCause) {
  ToolProcess tool;
  ASSERT_EQ(tool.run("store put greeting --string hello").status, 0);
  const std::filesystem::path store = tool.store();
  // 4096 bytes of 'x' cannot be read as an SQLite header.
  writeFile(tool.folder() / "garbage.sqlite", std::string(4096, 'x'));
  Database(tool.folder() / "other.sqlite").execute("CREATE TABLE notes (body TEXT)");
  std::filesystem::create_directory(tool.folder() / "folder.sqlite");
  // Builds a path in the tool's folder, so each case names its store file in one place.
  const auto at = [&](const std::string& name) { return tool.folder() / name; };

  const struct {
    const char* name;
    std::filesystem::path store;
    std::string key;
    std::string cause;
    std::function<void()> during;  // holds a lock, when the case needs one
  } cases[] = {
      {"noFile", at("missing.sqlite"), "widget_reminders_data", "there is no store at " + at("missing.sqlite").string(),
       nullptr},
      {"folder", at("folder.sqlite"), "widget_reminders_data",
       "cannot open store " + at("folder.sqlite").string() + ": it is a directory", nullptr},
      {"notADatabase", at("garbage.sqlite"), "widget_reminders_data",
       "store " + at("garbage.sqlite").string() + " is not a database", nullptr},
      {"anotherProgramsDatabase", at("other.sqlite"), "widget_reminders_data",
       "store " + at("other.sqlite").string() + " is not a store of this tool (it has no user_defaults table)",
       nullptr},
      {"absentKey", store, "widget_reminders_data", "no value under 'widget_reminders_data' in " + store.string(),
       nullptr},
  };
  // Both kinds of read are checked for each case; check reminders adds ": the widget shows its
  // empty state" after the same cause.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string option = "--store " + ToolProcess::quoted(c.store.string()) + " ";
    const ToolRun get = tool.run(option + "store get " + c.key);
    EXPECT_EQ(get.status, 1);
    EXPECT_EQ(get.err, "olvero-widgets: " + c.cause + "\n");
    const ToolRun check = tool.run(option + "check reminders");
    EXPECT_EQ(check.status, 1);
    EXPECT_EQ(check.err, "olvero-widgets: " + c.cause + ": the widget shows its empty state\n");
  }

  // Another process holds the store locked for longer than the tool waits (two seconds each).
  {
    Database holder(store);
    // An exclusive locking mode with an exclusive transaction and one read keeps the file locked
    // until COMMIT, so both tool runs below time out waiting.
    holder.execute("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM user_defaults");
    const std::string locked = "olvero-widgets: store " + store.string() + " is locked by another process";
    const ToolRun get = tool.run("store get greeting");
    EXPECT_EQ(get.status, 1);
    EXPECT_THAT(get.err, ::testing::StartsWith(locked));
    const ToolRun check = tool.run("check reminders");
    EXPECT_EQ(check.status, 1);
    EXPECT_THAT(check.err, ::testing::StartsWith(locked));
    // The lock is released before the holder closes, so the writes that follow can run.
    holder.execute("COMMIT");
  }

  // A string stored under the data key is accepted by store put; only check reminders, which
  // expects data there, reports the wrong kind.
  const ToolRun wrongKind = tool.run("store put widget_reminders_data --string text");
  ASSERT_EQ(wrongKind.status, 0);
  EXPECT_EQ(tool.run("check reminders").err,
            "olvero-widgets: 'widget_reminders_data' holds a string, not data: the widget shows its empty state\n");
}

}  // namespace
}  // namespace olvero
