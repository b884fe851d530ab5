// A public JSON conformance suite against the JSON layer the payload decoders stand on. Its
// files are named for what a parser must do with them: y_ accept, n_ refuse, i_ either.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "payloads/AppGroupSuite.h"
#include "payloads/PayloadStore.h"
#include "payloads/WidgetRemindersPayloadJson.h"
#include "payloads/WidgetSuggestionsPayloadJson.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/json/JsonDecoder.h"
#include "support/FileBytes.h"
#include "support/TemporaryFolder.h"

namespace olvero {
namespace {

using testing::readFile;
using testing::TemporaryFolder;

// The suite's parsing files, copied into tests/data/jsontestsuite with their licence.
const std::filesystem::path kSuite = OLVERO_JSON_TEST_SUITE;
const std::filesystem::path kImplementationDefinedTable = std::filesystem::path(OLVERO_TEST_DATA) / "i_files.md";

struct SuiteFile {
  std::string name;
  std::string bytes;
};

// Every file of the suite whose name begins with `prefix`, in name order. A missing folder is a
// failure, never a skip.
std::vector<SuiteFile> suiteFiles(std::string_view prefix) {
  std::vector<SuiteFile> files;
  if (!std::filesystem::is_directory(kSuite)) {
    ADD_FAILURE() << "the JSON test suite is missing: no folder " << kSuite;
    return files;
  }
  for (const auto& entry : std::filesystem::directory_iterator(kSuite)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(prefix)) files.push_back({name, readFile(entry.path())});
  }
  std::sort(files.begin(), files.end(), [](const SuiteFile& a, const SuiteFile& b) { return a.name < b.name; });
  return files;
}

bool parses(const std::string& bytes) {
  return !parseJson(JsonInput(std::string_view(bytes)), [](const JsonValue&) {}).has_value();
}

// What the extension makes of `bytes` stored as its reminders document, through the real store.
class StoredDocument {
 public:
  StoredDocument()
      : location_{std::nullopt, folder_.path()}, writer_(DefaultsWriter::open(kAppGroupSuite, location_)) {}

  bool readsAsPayload(const std::string& bytes) {
    writer_.setData(kRemindersPayloadKey, bytes);
    writer_.setData(kSuggestionsPayloadKey, bytes);
    return loadRemindersPayload(location_).has_value() || loadSuggestionsPayload(location_).has_value();
  }

 private:
  TemporaryFolder folder_;
  DefaultsLocation location_;
  DefaultsWriter writer_;
};

// The suite's sizes when it was taken in; a copy that lost files fails here.
constexpr std::size_t kAcceptFiles = 95;
constexpr std::size_t kRefuseFiles = 188;
constexpr std::size_t kEitherFiles = 35;

TEST(JsonTestSuiteTest, AcceptsEveryFileThatMustBeAccepted) {
  const std::vector<SuiteFile> files = suiteFiles("y_");
  EXPECT_EQ(files.size(), kAcceptFiles);
  for (const SuiteFile& file : files) {
    EXPECT_TRUE(parses(file.bytes)) << file.name;
  }
}

TEST(JsonTestSuiteTest, RefusesEveryFileThatMustBeRefusedAndReadsNoPayloadFromIt) {
  const std::vector<SuiteFile> files = suiteFiles("n_");
  EXPECT_EQ(files.size(), kRefuseFiles);
  StoredDocument store;
  for (const SuiteFile& file : files) {
    SCOPED_TRACE(file.name);
    EXPECT_FALSE(parses(file.bytes));
    const auto reminders = decodeRemindersPayload(JsonInput(std::string_view(file.bytes)));
    const auto suggestions = decodeSuggestionsPayload(JsonInput(std::string_view(file.bytes)));
    EXPECT_FALSE(reminders.ok());
    EXPECT_FALSE(suggestions.ok());
    // A parse failure is a message about the whole document, never a path into it.
    if (!reminders.ok()) {
      EXPECT_EQ(reminders.error().path, "") << reminders.error().describe();
    }
    EXPECT_FALSE(store.readsAsPayload(file.bytes));
  }
}

// The table beside this test: "| i_file.json | accepted |" or "| ... | refused |" per row.
std::map<std::string, bool> implementationDefinedTable() {
  std::ifstream in(kImplementationDefinedTable);
  EXPECT_TRUE(in) << "cannot read " << kImplementationDefinedTable;
  std::map<std::string, bool> table;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream row(line);
    std::string bar, name, outcome;
    if (!(row >> bar >> name >> bar >> outcome) || !name.starts_with("i_")) continue;
    EXPECT_TRUE(outcome == "accepted" || outcome == "refused") << line;
    table[name] = outcome == "accepted";
  }
  return table;
}

TEST(JsonTestSuiteTest, FilesLeftToTheParserDoWhatTheTableSays) {
  const std::vector<SuiteFile> files = suiteFiles("i_");
  EXPECT_EQ(files.size(), kEitherFiles);
  std::map<std::string, bool> table = implementationDefinedTable();
  StoredDocument store;
  for (const SuiteFile& file : files) {
    SCOPED_TRACE(file.name);
    const bool accepted = parses(file.bytes);
    const auto row = table.find(file.name);
    if (row == table.end()) {
      ADD_FAILURE() << "not in " << kImplementationDefinedTable.filename() << "; add: | " << file.name << " | "
                    << (accepted ? "accepted" : "refused") << " |";
      continue;
    }
    EXPECT_EQ(accepted, row->second) << "the table says " << (row->second ? "accepted" : "refused");
    table.erase(row);
    // None of them is a payload: a whole stored document either way, and nothing crashes.
    EXPECT_FALSE(store.readsAsPayload(file.bytes));
  }
  for (const auto& [name, accepted] : table) ADD_FAILURE() << name << " is in the table but not in the suite";
}

}  // namespace
}  // namespace olvero
