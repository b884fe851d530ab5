/*
 * Checks the defaults store end to end against real SQLite files in a temporary folder. Values
 * keep their kind, readers never create a store or print anything, the writer names the file and
 * the cause in its errors, locks are met as expected, and fingerprints follow every change. The
 * fixture opens a new reader for each read at one location. A raw SQLite connection acts as
 * another program that writes numbers, holds locks or reads the journal mode.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <functional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "platform/defaults/UserDefaults.h"
#include "platform/defaults/ValueFingerprint.h"
#include "support/FileBytes.h"
#include "support/TemporaryFolder.h"

namespace olvero {

// gtest finds this PrintTo by argument lookup in olvero, so failed comparisons show the kind and
// the bytes.
void PrintTo(const StoredValue& value, std::ostream* out) {
  *out << toString(value.kind) << " \"" << value.bytes << "\"";
}

namespace {

using namespace std::string_literals;
using testing::readFile;
using testing::TemporaryFolder;
using testing::writeFile;

// Every test uses this suite, so each store lands at folder/group.test.defaults/defaults.sqlite.
constexpr std::string_view kSuite = "group.test.defaults";

// A connection of another program on the same file, for what the store's own API cannot do:
// hold a lock, write a number, look at the journal mode.
class RawConnection {
 public:
  explicit RawConnection(const std::filesystem::path& file) {
    // A failed open is recorded, not thrown, so the test goes on and later steps fail with their
    // own messages.
    const int status = sqlite3_open(file.c_str(), &db_);
    EXPECT_EQ(status, SQLITE_OK) << sqlite3_errmsg(db_);
  }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;
  // Closing must succeed, and a failure shows in the test that owned the connection.
  ~RawConnection() { EXPECT_EQ(sqlite3_close(db_), SQLITE_OK); }

  void execute(const std::string& sql) {
    char* message = nullptr;
    // sqlite3_exec fills message only on an error, and it is released with sqlite3_free, which
    // accepts null.
    const int status = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message);
    EXPECT_EQ(status, SQLITE_OK) << sql << ": " << (message != nullptr ? message : "");
    sqlite3_free(message);
  }

  std::string textOf(const std::string& sql) {
    std::string result;
    char* message = nullptr;
    // The callback overwrites result with the first column of each row, so with several rows the
    // last wins, and a NULL reads as empty text.
    const int status = sqlite3_exec(
        db_, sql.c_str(),
        [](void* out, int, char** values, char**) {
          *static_cast<std::string*>(out) = values[0] != nullptr ? values[0] : "";
          return 0;
        },
        &result, &message);
    EXPECT_EQ(status, SQLITE_OK) << sql << ": " << (message != nullptr ? message : "");
    sqlite3_free(message);
    return result;
  }

 private:
  sqlite3* db_ = nullptr;
};

class UserDefaultsTest : public ::testing::Test {
 protected:
  // The data home is the temporary folder and no file is forced, so databases land under
  // folder/suite.
  DefaultsLocation location() const { return {std::nullopt, folder_.path()}; }
  // Dereferenced unchecked because kSuite is a plain folder name and the data home is set, so
  // databaseFor yields a path here.
  std::filesystem::path databaseFile() const { return *location().databaseFor(kSuite); }

  DefaultsWriter writer() const { return DefaultsWriter::open(kSuite, location()); }

  // A fresh reader for every read, as the widget extension opens one per request.
  std::optional<Data> readData(std::string_view key, std::size_t slack = 0) const {
    // A missing or unreadable store opens no reader, which then reads as nothing stored.
    auto defaults = UserDefaults::open(kSuite, location());
    return defaults ? defaults->dataForKey(key, slack) : std::nullopt;
  }
  std::optional<StoredValue> readValue(std::string_view key) const {
    auto defaults = UserDefaults::open(kSuite, location());
    return defaults ? defaults->valueForKey(key) : std::nullopt;
  }

  // Each test gets its own folder, so no store carries over between tests.
  TemporaryFolder folder_;
};

TEST_F(UserDefaultsTest, ValuesKeepTheirKind) {
  struct Case {
    const char* name;
    std::string key;
    ValueKind kind;
    std::string bytes;
  };
  // In order, against one store: later rows replace earlier ones under the same key.
  const Case cases[] = {
      {"jsonBlob", "widget_reminders_data", ValueKind::data, R"({"reminders":[],"total":0,"date":"2024-05-01"})"},
      {"textReplacesBlob", "widget_reminders_data", ValueKind::string, R"({"reminders":[],"total":0})"},
      {"blobReplacesText", "widget_reminders_data", ValueKind::data, "{}"},
      {"emptyBlob", "empty", ValueKind::data, ""},
      {"emptyText", "emptyText", ValueKind::string, ""},
      {"numericLookingText", "count", ValueKind::string, "42"},
      {"binaryBlob", "binary", ValueKind::data, "\0\xff\x01 not text\0"s},
      {"quotesInKey", "it's\"; DROP TABLE user_defaults; --", ValueKind::data, "kept"},
      {"unicodeKeyAndText", "cl\u00e9_\U0001F511", ValueKind::string, "v\u00e4lue"},
  };
  // One writer stays open across all rows while each read opens a fresh reader, so every read sees
  // what the writer has just committed.
  DefaultsWriter store = writer();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.kind == ValueKind::data) {
      store.setData(c.key, c.bytes);
    } else {
      store.setString(c.key, c.bytes);
    }
    // A stored value compares as kind plus bytes, so the same JSON written as text after data must
    // come back with the new kind.
    EXPECT_EQ(readValue(c.key), (StoredValue{c.kind, c.bytes}));
    // A text is never data, even when its bytes are the same JSON.
    EXPECT_EQ(readData(c.key), c.kind == ValueKind::data ? std::optional<Data>(c.bytes) : std::nullopt);
  }
}

TEST_F(UserDefaultsTest, NumbersWrittenByAnotherProgramAreNotData) {
  writer().setData("blob", "x");
  RawConnection other(databaseFile());
  // The most negative 64-bit integer checks that a number comes back as its exact text, as 0.1
  // comes back as "0.1".
  other.execute("INSERT INTO user_defaults VALUES ('count', 42), ('ratio', 0.1), ('big', -9223372036854775808)");
  EXPECT_EQ(readValue("count"), (StoredValue{ValueKind::integer, "42"}));
  EXPECT_EQ(readValue("ratio"), (StoredValue{ValueKind::real, "0.1"}));
  EXPECT_EQ(readValue("big"), (StoredValue{ValueKind::integer, "-9223372036854775808"}));
  // Only blobs are data, so numbers read through dataForKey give nothing, as text does.
  EXPECT_EQ(readData("count"), std::nullopt);
  EXPECT_EQ(readData("ratio"), std::nullopt);
}

TEST_F(UserDefaultsTest, DataComesWithTheSlackAskedFor) {
  const std::string document(1000, 'j');
  writer().setData("doc", document);
  // Slack asks for room past the value: 1000 bytes plus 64 means a capacity of at least 1064, so
  // the caller can append without another allocation.
  const auto data = readData("doc", 64);
  ASSERT_TRUE(data);
  EXPECT_EQ(*data, document);
  EXPECT_GE(data->capacity(), document.size() + 64);
}

TEST_F(UserDefaultsTest, MissingAndRemovedKeysGiveNothing) {
  DefaultsWriter store = writer();
  store.setData("present", "1");
  EXPECT_EQ(readData("absent"), std::nullopt);
  EXPECT_EQ(readValue("absent"), std::nullopt);
  // removeObject reports whether the key was there, so it gives true the first time and false once
  // it is gone.
  EXPECT_TRUE(store.removeObject("present"));
  EXPECT_FALSE(store.removeObject("present"));
  EXPECT_EQ(readData("present"), std::nullopt);
}

TEST_F(UserDefaultsTest, AReaderNeverCreatesTheStore) {
  // Neither a store under the data home nor an explicit file that does not exist is opened, and
  // the folder stays empty, so a reader creates neither folders nor files.
  EXPECT_FALSE(UserDefaults::open(kSuite, location()));
  EXPECT_FALSE(UserDefaults::open(kSuite, DefaultsLocation::atFile(folder_.path() / "elsewhere.sqlite")));
  EXPECT_TRUE(std::filesystem::is_empty(folder_.path()));
}

TEST_F(UserDefaultsTest, UnreadableFilesGiveNothingSilently) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
  };
  // Each case leaves something at the path that is not a usable store: junk bytes, a file too
  // short to be a database, an empty file, a database without the values table, or a folder.
  const Case cases[] = {
      {"notADatabase", [](const auto& file) { writeFile(file, std::string(4096, '#') + "not a database\n"); }},
      {"shortNotADatabase", [](const auto& file) { writeFile(file, "{}"); }},
      {"emptyFile", [](const auto& file) { writeFile(file, ""); }},
      {"databaseWithoutValues", [](const auto& file) { RawConnection(file).execute("CREATE TABLE other (x)"); }},
      {"folder", [](const auto& file) { std::filesystem::create_directory(file); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto file = folder_.path() / c.name;
    c.make(file);
    const auto location = DefaultsLocation::atFile(file);
    // Read before opening so the file can be checked for changes after; a folder has no bytes to
    // compare.
    const std::string before = std::filesystem::is_regular_file(file) ? readFile(file) : "";
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    auto defaults = UserDefaults::open(kSuite, location);
    EXPECT_EQ(defaults ? defaults->dataForKey("widget_reminders_data") : std::nullopt, std::nullopt);
    EXPECT_EQ(defaults ? defaults->valueForKey("widget_reminders_data") : std::nullopt, std::nullopt);
    // The reader is closed before the captured output is read, so anything printed on closing is
    // caught too.
    defaults.reset();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    // Opening and reading must leave the file byte for byte as it was.
    if (std::filesystem::is_regular_file(file)) {
      EXPECT_EQ(readFile(file), before);
    }
  }
}

TEST_F(UserDefaultsTest, WriterMakesOwnerOnlyFoldersAndAWriteAheadLog) {
  const DefaultsLocation deep{std::nullopt, folder_.path() / "home" / "share"};
  DefaultsWriter::open(kSuite, deep).setData("k", "v");
  for (const auto& made : {deep.dataHome.parent_path(), deep.dataHome, deep.dataHome / kSuite}) {
    SCOPED_TRACE(made.string());
    struct stat status {};
    ASSERT_EQ(::stat(made.c_str(), &status), 0);
    // Only the permission bits are compared, and all three folders the writer made must be
    // owner-only, 0700.
    EXPECT_EQ(status.st_mode & 07777, 0700u);
  }
  // The journal mode is read through a separate connection, so the write-ahead log mode must be
  // kept in the file itself.
  EXPECT_EQ(RawConnection(*deep.databaseFor(kSuite)).textOf("PRAGMA journal_mode"), "wal");
}

TEST_F(UserDefaultsTest, WriterErrorsNameTheFileAndTheCause) {
  const auto& root = folder_.path();
  // Made before the cases so the writer meets junk where a database should be; the final check
  // shows the failed open left it untouched.
  writeFile(root / "junk.sqlite", std::string(4096, '#'));
  writeFile(root / "plain", "a file where a folder should be");
  struct Case {
    const char* name;
    DefaultsLocation location;
    std::string suite;
    std::string message;
  };
  // A message names the file when a path can be formed, else the suite. A plain file standing
  // where the data home should be fails when its folder is created, with the system's reason at
  // the end.
  const Case cases[] = {
      {"notADatabase", DefaultsLocation::atFile(root / "junk.sqlite"), std::string(kSuite),
       "store " + (root / "junk.sqlite").string() + " is not a database"},
      {"fileIsAFolder", DefaultsLocation::atFile(root), std::string(kSuite),
       "cannot open store " + root.string() + ": it is a directory"},
      {"fileInTheWayOfAFolder",
       {std::nullopt, root / "plain"},
       std::string(kSuite),
       "cannot open store " + (root / "plain" / kSuite / "defaults.sqlite").string() + ": cannot create folder " +
           (root / "plain").string() + ": Not a directory"},
      {"noDataHome",
       {},
       std::string(kSuite),
       "cannot open store of suite 'group.test.defaults': neither XDG_DATA_HOME nor HOME names an absolute folder"},
      {"suiteNotAFolderName",
       {std::nullopt, root},
       "../escape",
       "cannot open store of suite '../escape': the suite is not a plain folder name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      // open must throw for every case, so reaching the next line is a failure.
      DefaultsWriter::open(c.suite, c.location);
      ADD_FAILURE() << "no error";
    } catch (const DefaultsWriter::Error& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
  }
  EXPECT_EQ(readFile(root / "junk.sqlite"), std::string(4096, '#'));
}

// Waits out the busy timeout once, so it takes about two seconds.
TEST_F(UserDefaultsTest, AWriteRejectedByALockLeavesTheValueAsItWas) {
  DefaultsWriter store = writer();
  store.setData("doc", "old");
  RawConnection other(databaseFile());
  // BEGIN IMMEDIATE takes the write lock and holds it until the ROLLBACK below, so the writer's
  // next write waits out its busy timeout and fails.
  other.execute("BEGIN IMMEDIATE");
  // The update is not committed, so readers must still see old.
  other.execute("UPDATE user_defaults SET value = x'6E6F74207965' WHERE key = 'doc'");
  // The write-ahead log lets readers go on with the committed value meanwhile.
  EXPECT_EQ(readData("doc"), "old");
  try {
    store.setData("doc", "new");
    ADD_FAILURE() << "no error";
  } catch (const DefaultsWriter::Error& error) {
    EXPECT_EQ(std::string(error.what()), "cannot write store " + databaseFile().string() +
                                             ": another process holds it locked (database is locked)");
  }
  other.execute("ROLLBACK");
  // After the rollback the rejected write has left no trace: the committed value is still old.
  EXPECT_EQ(readData("doc"), "old");
}

TEST_F(UserDefaultsTest, AFingerprintTellsEveryRewriteApartWithoutHoldingTheValue) {
  // Larger than the pieces a fingerprint streams through, and not a multiple of them.
  std::string document(300'001, 'j');
  // Each fingerprint is taken through a fresh reader, as the other reads in this fixture are.
  const auto fingerprintOf = [&](std::string_view key) {
    auto defaults = UserDefaults::open(kSuite, location());
    EXPECT_TRUE(defaults);
    return defaults->fingerprint(key);
  };
  DefaultsWriter store = writer();
  store.setData("doc", document);
  const auto first = fingerprintOf("doc");
  ASSERT_TRUE(std::holds_alternative<ValueFingerprint>(first));
  // The fingerprint carries the value's size, 300001 here.
  EXPECT_EQ(std::get<ValueFingerprint>(first).size, document.size());
  store.setData("doc", document);
  // Writing identical bytes again must give an equal fingerprint.
  EXPECT_EQ(fingerprintOf("doc"), first) << "the same bytes written again";

  std::vector<ValueFingerprint> seen{std::get<ValueFingerprint>(first)};
  const auto expectNew = [&](const char* what) {
    SCOPED_TRACE(what);
    const auto next = fingerprintOf("doc");
    ASSERT_TRUE(std::holds_alternative<ValueFingerprint>(next));
    // A new fingerprint must differ from every one seen so far, not only the last.
    for (const ValueFingerprint& before : seen) EXPECT_NE(std::get<ValueFingerprint>(next), before);
    seen.push_back(std::get<ValueFingerprint>(next));
  };
  document[150'000] = 'k';
  store.setData("doc", document);
  expectNew("one byte in the middle, same size");
  document.back() = 'k';
  store.setData("doc", document);
  expectNew("the last byte");
  // The same bytes stored as text must differ, so the kind takes part in the fingerprint.
  store.setString("doc", document);
  expectNew("the same bytes as a text");
  store.setData("doc", document + '\0');
  expectNew("one zero byte more");
  // A missing key gives a failure with cause missingKey instead of a fingerprint.
  EXPECT_EQ(fingerprintOf("missing"),
            (std::variant<ValueFingerprint, StoreFailure>(StoreFailure{StoreFailure::Cause::missingKey, {}})));
}

TEST_F(UserDefaultsTest, AReaderThatMustNotWaitFindsAStoreHeldInExclusiveModeBusy) {
  writer().setData("doc", "kept");
  RawConnection other(databaseFile());
  // In exclusive locking mode the lock taken by the update is kept after it, so the store stays
  // held while the reader opens.
  other.execute("PRAGMA locking_mode = EXCLUSIVE");
  other.execute("UPDATE user_defaults SET value = x'6E6577' WHERE key = 'doc'");
  // A zero timeout makes the reader give up at once instead of waiting for the lock.
  auto defaults = UserDefaults::open(kSuite, location(), std::chrono::milliseconds{0});
  ASSERT_TRUE(defaults);
  // Opening still succeeds, and the held store shows as isBusy; a fingerprint then fails with
  // cause busy rather than missingKey.
  EXPECT_TRUE(defaults->isBusy());
  const auto look = defaults->fingerprint("doc");
  ASSERT_TRUE(std::holds_alternative<StoreFailure>(look));
  EXPECT_EQ(std::get<StoreFailure>(look).cause, StoreFailure::Cause::busy);
}

TEST_F(UserDefaultsTest, AStoreThatNoOneHoldsIsNotBusy) {
  writer().setData("doc", "v");
  // With no other connection, a reader that may not wait finds nothing in the way.
  auto defaults = UserDefaults::open(kSuite, location(), std::chrono::milliseconds{0});
  ASSERT_TRUE(defaults);
  EXPECT_FALSE(defaults->isBusy());
}

}  // namespace
}  // namespace olvero
