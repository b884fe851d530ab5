// Everything a user can get wrong at the command line: each mistake gets one line on stderr
// that names it, exit status 2 for a usage error and 1 for a command that cannot be done, and
// the store keeps what it held.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/FileBytes.h"
#include "support/ToolTest.h"

namespace olvero {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// A command that was understood but could not be carried out.
constexpr int kFailure = 1;
// Arguments the parser refuses before any work is done.
constexpr int kUsageError = 2;

using testing::readFile;
using testing::ToolRun;
using testing::writeFile;

struct BadInput {
  std::string arguments;
  int status;
  // Matched as a substring, so it can be just the offending word, as with "extra" or "yaml".
  std::string message;  // a part of the one line that names the problem
};

class CommandLineBadInputTest : public testing::ToolTest {
 protected:
  void SetUp() override {
    // Per its name and the refusal test, this document's id must be rejected as not valid UTF-8.
    writeFile(folder() / "latin1.json",
              "{\"reminders\": [{\"id\": \"caf\xe9\", \"title\": \"x\", \"isCompleted\": false}], \"total\": 1, "
              "\"date\": \"\"}");
    // The explicit length of 6 keeps the embedded zero bytes, where the literal alone would stop.
    writeFile(folder() / "utf16.json", std::string("\xff\xfe{\0}\0", 6));
    writeFile(folder() / "empty.json", "");
    // Only a byte order mark; like the whitespace-only blank.json, it is expected to count as an
    // empty document.
    writeFile(folder() / "bom.json", "\xef\xbb\xbf");
    writeFile(folder() / "blank.json", " \n\t\n");
    writeFile(folder() / "plain", "a regular file");
    // An existing directory, used both as an input path and as a store path.
    std::filesystem::create_directory(folder() / "folder");
    // Real documents go in first, so every refusal is checked against a store that holds data;
    // stored_ keeps their text for later comparison.
    ASSERT_EQ(run("write reminders " + kExamples + "/reminders.json").status, 0);
    ASSERT_EQ(run("write suggestions " + kExamples + "/suggestions.json").status, 0);
    stored_ = storedDocuments();
  }

  std::vector<std::string> storedDocuments() {
    // Reads the payloads back through the tool itself, so the comparison sees what a later command
    // would see.
    return {run("store get widget_reminders_data").out, run("store get widget_suggestions_data").out};
  }

  // Each case refused with its status and one line naming the problem, nothing on stdout, and
  // the store as it was.
  void expectRefused(const std::vector<BadInput>& cases,
                     const std::optional<std::filesystem::path>& store = std::nullopt) {
    for (const BadInput& c : cases) {
      SCOPED_TRACE(c.arguments);
      // No standard input; a given store sends the command to that store instead of the fixture's.
      const ToolRun result = run(c.arguments, "", store);
      EXPECT_EQ(result.status, c.status) << result.err;
      EXPECT_THAT(result.err, StartsWith("olvero-widgets: "));
      EXPECT_THAT(result.err, HasSubstr(c.message));
      // Exactly one newline: one line naming the problem, not a usage dump or a chain of errors.
      EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
      EXPECT_EQ(result.out, "");
    }
    // storedDocuments runs without the store argument, so this checks the fixture's own store,
    // which must hold what SetUp wrote even when the cases targeted another store.
    EXPECT_EQ(storedDocuments(), stored_);
  }

  // Supplied by the build as the examples folder path.
  const std::string kExamples = OLVERO_EXAMPLES;
  const std::string kRequest = "--kind RemindersWidget --family small";
  std::vector<std::string> stored_;
};

// Each case fails at parsing with status 2, whether an option is missing, unknown or malformed,
// e.g. scales "two", "0.5" and "1.5x" outside or beside 1 to 3.
TEST_F(CommandLineBadInputTest, MissingOrMalformedOptionsAreUsageErrors) {
  const std::string view = "view " + kRequest + " --scheme light";
  const std::string render = "render " + kRequest + " --scheme light";
  expectRefused({
      {"", kUsageError, "A subcommand is required"},
      {"--store", kUsageError, "--store"},
      {"list extra", kUsageError, "extra"},
      {"placeholder --family small", kUsageError, "--kind is required"},
      {"snapshot --kind RemindersWidget", kUsageError, "--family is required"},
      {"timeline --kind RemindersWidget --family huge", kUsageError, "unknown family 'huge'"},
      {"timeline " + kRequest + " --now 2026-13-45T00:00:00Z", kUsageError, "is not an RFC 3339 date-time"},
      {"timeline " + kRequest + " --now", kUsageError, "--now"},
      {"view " + kRequest, kUsageError, "--scheme is required"},
      {view + " --placeholder --entry x.json", kUsageError, "--placeholder excludes --entry"},
      {view + " --format yaml", kUsageError, "yaml"},
      {render, kUsageError, "--output is required"},
      {render + " -o picture.gif", kUsageError, "must end in .png or .svg"},
      {render + " -o picture.png --scale two", kUsageError, "'two' is not a scale from 1 to 3"},
      {render + " -o picture.png --scale 0.5", kUsageError, "'0.5' is not a scale from 1 to 3"},
      {render + " -o picture.png --scale 1.5x", kUsageError, "'1.5x' is not a scale from 1 to 3"},
      {"gallery", kUsageError, "--output is required"},
      {"store", kUsageError, "A subcommand is required"},
      {"store get", kUsageError, "KEY is required"},
      {"store put widget_reminders_data", kUsageError, "--data-file,--string"},
      {"store put widget_reminders_data --string", kUsageError, "--string"},
      {"store delete", kUsageError, "KEY is required"},
      {"write reminders", kUsageError, "FILE is required"},
      {"check poems", kUsageError, "poems not in"},
  });
}

// The arguments parse but the input cannot be read or holds no document, so the status is 1.
// Empty, BOM-only, whitespace-only files and empty standard input all count as an empty document;
// check also names the widget's empty state.
TEST_F(CommandLineBadInputTest, MissingUnreadableAndBadDocumentsFail) {
  const std::string missing = path("missing.json");
  const std::string folder = path("folder");
  const std::string entry = "view " + kRequest + " --scheme light --entry ";
  expectRefused({
      {"write reminders " + missing, kFailure, missing + ": No such file or directory"},
      {"check suggestions " + missing, kFailure, "No such file or directory"},
      {"store put widget_reminders_data --data-file " + missing, kFailure, "No such file or directory"},
      {entry + missing, kFailure, "No such file or directory"},
      {"write reminders " + folder, kFailure, folder + ": is a directory"},
      {entry + folder, kFailure, "is a directory"},
      // Unreadable even for root: reading the process's own memory at address 0 fails with EIO.
      {"write reminders /proc/self/mem", kFailure, "/proc/self/mem: cannot read: Input/output error"},
      {"write reminders " + path("latin1.json"), kFailure, "latin1.json: not valid UTF-8"},
      {"write suggestions " + path("utf16.json"), kFailure, "utf16.json: not valid UTF-8"},
      {entry + path("latin1.json"), kFailure, "not valid UTF-8"},
      {"write reminders " + path("empty.json"), kFailure, "empty.json: empty document"},
      {"write suggestions " + path("bom.json"), kFailure, "bom.json: empty document"},
      {"write reminders " + path("blank.json"), kFailure, "blank.json: empty document"},
      {"write reminders -", kFailure, "standard input: empty document"},
      {"check reminders " + path("empty.json"), kFailure, "empty document (the widget shows its empty state)"},
  });
}

// Stores that cannot be written, root or not: a folder, a path through a regular file, a place
// where the kernel makes no files, and a file that is not a database. Writers fail and name
// the cause; the store's reads answer as the widget does, with its empty state.
TEST_F(CommandLineBadInputTest, UnusableStoresFailAndAreLeftAlone) {
  const std::filesystem::path notADatabase = folder() / "not-a-database.sqlite";
  // Compared byte for byte at the end to show that no refusing command touched the file.
  const std::string garbage(4096, 'x');
  writeFile(notADatabase, garbage);
  const std::string write = "write reminders " + kExamples + "/reminders.json";
  const struct {
    std::filesystem::path store;
    std::string cause;
  } stores[] = {
      {folder() / "folder", "it is a directory"},
      {folder() / "plain" / "store.sqlite", "Not a directory"},
      {"/proc/olvero-store.sqlite", "cannot open store /proc/olvero-store.sqlite"},
      {notADatabase, "is not a database"},
  };
  // The same five commands go to each bad store: writers name the cause, get names the store path,
  // and check reports the empty state.
  for (const auto& [store, cause] : stores) {
    SCOPED_TRACE(store.string());
    expectRefused({{write, kFailure, cause},
                   {"store put widget_reminders_data --string text", kFailure, cause},
                   {"store delete widget_reminders_data", kFailure, cause},
                   {"store get widget_reminders_data", kFailure, store.string()},
                   {"check reminders", kFailure, "the widget shows its empty state"}},
                  store);
    // The provider reading an unusable store does not fail: timeline exits 0 with a total of 0.
    const ToolRun timeline = run("timeline " + kRequest, "", store);
    EXPECT_EQ(timeline.status, 0) << timeline.err;
    EXPECT_THAT(timeline.out, HasSubstr(R"("total": 0)"));
  }
  // No attempt created or changed anything: the folder stays empty, the plain file keeps its text,
  // and /proc gains no file.
  EXPECT_TRUE(std::filesystem::is_empty(folder() / "folder"));
  EXPECT_EQ(readFile(folder() / "plain"), "a regular file");
  EXPECT_FALSE(std::filesystem::exists("/proc/olvero-store.sqlite"));
  EXPECT_EQ(readFile(notADatabase), garbage);
}

}  // namespace
}  // namespace olvero
