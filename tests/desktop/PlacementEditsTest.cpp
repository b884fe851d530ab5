// desktop.ini read and edited as the host, the commands and the gallery do: the file's kinds,
// sizes and links, and edits made at once.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "desktop/PlacementEdits.h"
#include "desktop/PlacementFile.h"
#include "desktop/PlacementText.h"
#include "support/FileBytes.h"
#include "support/TemporaryFolder.h"

namespace olvero {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::writeFile;

// These are the kinds that readPlacementFileAt accepts in these tests.
const std::vector<std::string> kKinds = {"RemindersWidget", "SuggestionsWidget"};

class PlacementEditsTest : public ::testing::Test {
 protected:
  // Each test works on config/desktop.ini inside its own temporary folder; SetUp creates config so
  // the parent exists before any edit.
  fs::path file() const { return folder_.path() / "config" / "desktop.ini"; }
  void SetUp() override { fs::create_directories(file().parent_path()); }

  // Adds one small widget of the given kind through editPlacements, passing no values for the last
  // two arguments. It returns the refusal message, or nullopt once the edit is written.
  std::optional<std::string> add(const std::string& kind) {
    return editPlacements(file(), [&](PlacementDocument& document) {
      addPlacement(document, kind, WidgetFamily::systemSmall, std::nullopt, std::nullopt);
      // An empty optional tells editPlacements that the callback has no objection, so the edited
      // document is written.
      return std::optional<std::string>();
    });
  }

  testing::TemporaryFolder folder_;
};

TEST_F(PlacementEditsTest, ReadsOnlyASmallRegularFileAndNeverWaits) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
    std::optional<std::string> text;
    std::optional<std::string> problem;
  };
  // A missing file and a dangling link both read as no text and no problem. The size limit is
  // inclusive: exactly kPlacementFileLimit bytes is read, and one byte more is refused.
  const std::vector<Case> cases = {
      {"no file", [](const fs::path&) {}, std::nullopt, std::nullopt},
      {"a file", [](const fs::path& at) { writeFile(at, "[a]\n"); }, "[a]\n", std::nullopt},
      {"a link to a file",
       [](const fs::path& at) {
         writeFile(at.parent_path() / "elsewhere.ini", "[b]\n");
         fs::create_symlink("elsewhere.ini", at);
       },
       "[b]\n", std::nullopt},
      {"a link to nothing", [](const fs::path& at) { fs::create_symlink("gone.ini", at); }, std::nullopt, std::nullopt},
      {"exactly 1 MiB", [](const fs::path& at) { writeFile(at, std::string(kPlacementFileLimit, '#')); },
       std::string(kPlacementFileLimit, '#'), std::nullopt},
      // Reading a FIFO without a writer waits for one for ever.
      {"a FIFO", [](const fs::path& at) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); }, std::nullopt,
       "is a FIFO, not a regular file: it is not read"},
      // It never ends: GLib's reader asked for a gigabyte, then aborted.
      {"a link to /dev/zero", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); }, std::nullopt,
       "is a character device, not a regular file: it is not read"},
      {"a folder", [](const fs::path& at) { fs::create_directory(at); }, std::nullopt,
       "is a folder, not a regular file: it is not read"},
      {"1 MiB and a byte", [](const fs::path& at) { writeFile(at, std::string(kPlacementFileLimit + 1, '#')); },
       std::nullopt, "is larger than 1 MiB, which no placement file needs: it is not read"},
      {"100 MB of comment",
       [](const fs::path& at) {
         writeFile(at, "#");
         // The file grows from one written byte to 100 MB, so the refusal must come from its size,
         // before any read.
         fs::resize_file(at, 100'000'000);
       },
       std::nullopt, "is larger than 1 MiB, which no placement file needs: it is not read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a fresh folder, separate from folder_, so one case's leftovers cannot affect
    // another.
    const testing::TemporaryFolder folder;
    const fs::path at = folder.path() / "desktop.ini";
    c.make(at);
    const PlacementText read = readPlacementText(at);
    EXPECT_EQ(read.text, c.text);
    EXPECT_EQ(read.problem, c.problem);
    // An edit reads it the same way and leaves it as it is.
    if (c.problem) {
      // symlink_status looks at the entry itself, so a link to /dev/zero must still be a link
      // afterwards.
      const auto kind = fs::symlink_status(at).type();
      // Only a regular file is asked its size; other entry types compare as 0 both times.
      const auto size = fs::is_regular_file(at) ? fs::file_size(at) : 0;
      const auto refused = editPlacements(at, [](PlacementDocument&) { return std::optional<std::string>(); });
      ASSERT_TRUE(refused.has_value());
      EXPECT_NE(refused->find(*c.problem), std::string::npos) << *refused;
      EXPECT_EQ(fs::symlink_status(at).type(), kind);
      if (fs::is_regular_file(at)) {
        EXPECT_EQ(fs::file_size(at), size);
      }
    }
  }
}

TEST_F(PlacementEditsTest, ANewFileStartsFromTheDefaultsAndTheLastRemovalLeavesNone) {
  ASSERT_EQ(add("RemindersWidget"), std::nullopt);
  // A missing file is first filled with the defaults, reminders and suggestions, so the added
  // widget is the second of its kind and is named reminders-2.
  auto read = readPlacementFileAt(file(), kKinds);
  ASSERT_TRUE(read);
  std::vector<std::string> names;
  for (const PlacementRequest& placement : read->placements) names.push_back(placement.name);
  EXPECT_EQ(names, (std::vector<std::string>{"reminders", "suggestions", "reminders-2"}));

  // Removing every placement, defaults included, must leave a file that reads with no problems and
  // shows nothing, rather than falling back to the defaults.
  for (const std::string& name : names) {
    ASSERT_EQ(editPlacements(file(),
                             [&](PlacementDocument& document) {
                               removePlacement(document, name);
                               return std::optional<std::string>();
                             }),
              std::nullopt);
  }
  read = readPlacementFileAt(file(), kKinds);
  ASSERT_TRUE(read);
  EXPECT_TRUE(read->problems.empty());
  EXPECT_TRUE(placementsToShow(read).empty());
  // And the next widget added is the only one.
  ASSERT_EQ(add("SuggestionsWidget"), std::nullopt);
  EXPECT_EQ(readPlacementFileAt(file(), kKinds)->placements.size(), 1u);
}

TEST_F(PlacementEditsTest, ALinkIsWrittenThroughAndAReadOnlyFileIsLeftAsItIs) {
  const fs::path dotfiles = folder_.path() / "dotfiles" / "desktop.ini";
  fs::create_directories(dotfiles.parent_path());
  writeFile(dotfiles, "# mine\n[r]\nkind=RemindersWidget\n");
  // file() becomes a link into a dotfiles folder; the edit must write the target and keep the link
  // a link.
  fs::create_symlink(dotfiles, file());
  ASSERT_EQ(add("SuggestionsWidget"), std::nullopt);
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file())));
  // The new group is appended after a blank line, with family=small for the systemSmall family.
  EXPECT_EQ(readFile(dotfiles),
            "# mine\n[r]\nkind=RemindersWidget\n\n[suggestions]\nkind=SuggestionsWidget\nfamily=small\n");

  // With the target read-only, the edit is refused and neither its text nor its permissions
  // change.
  fs::permissions(dotfiles, fs::perms::owner_read | fs::perms::group_read);
  const std::string before = readFile(dotfiles);
  const auto refused = add("RemindersWidget");
  ASSERT_TRUE(refused.has_value());
  EXPECT_NE(refused->find("is read-only: it is left as it is"), std::string::npos) << *refused;
  EXPECT_EQ(readFile(dotfiles), before);
  EXPECT_EQ(fs::status(dotfiles).permissions(), fs::perms::owner_read | fs::perms::group_read);
}

TEST_F(PlacementEditsTest, AnEditThatRefusesOrWouldNotReadBackChangesNothing) {
  writeFile(file(), "[r]\nkind=RemindersWidget\n");
  // The callback's message is returned as it is, and its removal of the group is not written.
  EXPECT_EQ(editPlacements(file(),
                           [](PlacementDocument& document) {
                             document.removeGroup("r");
                             return std::optional<std::string>("no");
                           }),
            "no");
  // The callback raises no objection, but the resulting text would not parse back, so the edit is
  // refused with the parser's reason and the file stays as it was.
  const auto unreadable = editPlacements(file(), [](PlacementDocument& document) {
    document.set("r", "monitor",
                 "HDMI\xff"
                 "1");
    return std::optional<std::string>();
  });
  ASSERT_TRUE(unreadable.has_value());
  EXPECT_NE(unreadable->find("the line is not UTF-8 text"), std::string::npos) << *unreadable;
  EXPECT_EQ(readFile(file()), "[r]\nkind=RemindersWidget\n");
}

TEST_F(PlacementEditsTest, WhatAKilledWriterLeftIsRemovedOnceItIsStale) {
  // These leftovers are named as a writer's temporary file would be: a dot, the file name and a
  // suffix. Only the stale one is dated back two minutes.
  const fs::path stale = file().parent_path() / ".desktop.ini.Ab12Cd";
  const fs::path fresh = file().parent_path() / ".desktop.ini.Xy34Zw";
  writeFile(stale, "[half");
  writeFile(fresh, "[half");
  fs::last_write_time(stale, fs::file_time_type::clock::now() - std::chrono::minutes(2));
  // An ordinary edit sweeps the folder: the old leftover goes.
  ASSERT_EQ(add("RemindersWidget"), std::nullopt);
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(fresh));  // perhaps being written by a program that takes no lock
}

TEST_F(PlacementEditsTest, EditsMadeAtOnceAllLand) {
  // Twenty threads add at once. Every add must succeed, and none may be lost.
  constexpr int kWriters = 20;
  std::vector<std::thread> writers;
  writers.reserve(kWriters);
  std::vector<std::optional<std::string>> results(kWriters);
  for (int i = 0; i < kWriters; ++i) {
    writers.emplace_back([&, i] { results[static_cast<std::size_t>(i)] = add("SuggestionsWidget"); });
  }
  for (std::thread& writer : writers) writer.join();
  for (const auto& result : results) EXPECT_EQ(result, std::nullopt);
  const auto read = readPlacementFileAt(file(), kKinds);
  ASSERT_TRUE(read);
  std::set<std::string> names;
  for (const PlacementRequest& placement : read->placements) names.insert(placement.name);
  // Two defaults plus one per writer, all with distinct names, show that no addition overwrote or
  // reused another's name.
  EXPECT_EQ(names.size(), 2u + kWriters);
}

}  // namespace
}  // namespace olvero
