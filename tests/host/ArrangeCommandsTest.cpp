// `desktop add`, `move`, `resize`, `remove` and `list` as a user runs them, against a
// desktop.ini of the test's own.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/FileBytes.h"
#include "support/ToolTest.h"

namespace olvero {
namespace {

using ::testing::HasSubstr;
using testing::readFile;
using testing::writeFile;

class ArrangeCommandsTest : public testing::ToolTest {
 protected:
  void SetUp() override { setup_ = "export XDG_CONFIG_HOME='" + path("config") + "'"; }

  std::filesystem::path file() const { return folder() / "config" / "olvero-widgets" / "desktop.ini"; }

  nlohmann::json listed() {
    const auto result = run("desktop list --json");
    EXPECT_EQ(result.status, 0) << result.err;
    return nlohmann::json::parse(result.out);
  }
};

TEST_F(ArrangeCommandsTest, EditsKeepTheDefaultsAndEveryOtherWidget) {
  EXPECT_EQ(listed().size(), 2u);  // no file: the two default widgets
  auto added = run("desktop add --kind RemindersWidget --family small --monitor HDMI-1 --at 40,48");
  ASSERT_EQ(added.status, 0) << added.err;
  EXPECT_EQ(added.out, "reminders-2\n");
  added = run("desktop add --kind SuggestionsWidget");
  ASSERT_EQ(added.status, 0) << added.err;
  EXPECT_EQ(added.out, "suggestions-2\n");
  ASSERT_EQ(run("desktop move reminders --at 100,200 --monitor 'Dell U2720Q 7XK2M93'").status, 0);
  ASSERT_EQ(run("desktop resize suggestions --family large").status, 0);
  ASSERT_EQ(run("desktop remove suggestions-2").status, 0);

  const nlohmann::json expected = nlohmann::json::parse(R"([
    {"name": "reminders", "kind": "RemindersWidget", "family": "medium", "monitor": "Dell U2720Q 7XK2M93",
     "x": 100.0, "y": 200.0},
    {"name": "suggestions", "kind": "SuggestionsWidget", "family": "large", "monitor": null, "x": null, "y": null},
    {"name": "reminders-2", "kind": "RemindersWidget", "family": "small", "monitor": "HDMI-1", "x": 40.0, "y": 48.0}
  ])");
  EXPECT_EQ(listed(), expected);
  // Nothing left beside it from the writes but the lock they take.
  std::vector<std::string> beside;
  for (const auto& entry : std::filesystem::directory_iterator(file().parent_path())) {
    beside.push_back(entry.path().filename().string());
  }
  std::sort(beside.begin(), beside.end());
  EXPECT_EQ(beside, (std::vector<std::string>{".desktop.ini.lock", "desktop.ini"}));

  // The last widget removed leaves none, not the defaults.
  for (const char* name : {"reminders", "suggestions", "reminders-2"}) {
    ASSERT_EQ(run(std::string("desktop remove ") + name).status, 0) << name;
  }
  EXPECT_TRUE(listed().empty());
}

TEST_F(ArrangeCommandsTest, MistakesAreNamedAndTheFileIsLeftAsItIs) {
  std::filesystem::create_directories(file().parent_path());
  const std::string placements = "# mine\n[r]\nkind=RemindersWidget\nfamily=small\n";
  writeFile(file(), placements);
  struct Case {
    const char* arguments;
    int status;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"desktop remove nope", 1, "no widget named 'nope' on the desktop (there are: r)"},
      {"desktop move nope --at 1,2", 1, "no widget named 'nope'"},
      {"desktop move r --at 1", 1, "--at: '1' is not X,Y"},
      {"desktop move r --at 1,-2", 1, "--at: '1,-2' is not X,Y"},
      {"desktop resize r --family huge", 2, "--family"},
      {"desktop add --kind ClockWidget", 2, "--kind"},
      {"desktop add --kind RemindersWidget --at x,1", 1, "--at: 'x,1' is not X,Y"},
  };
  for (const Case& c : cases) {
    const auto result = run(c.arguments);
    EXPECT_EQ(result.status, c.status) << c.arguments;
    EXPECT_THAT(result.err, HasSubstr(c.message)) << c.arguments;
    EXPECT_EQ(readFile(file()), placements) << c.arguments;
  }

  const std::string malformed = "[r]\nkind=RemindersWidget\nnot a key\n";
  writeFile(file(), malformed);
  for (const char* arguments : {"desktop add --kind RemindersWidget", "desktop remove r", "desktop move r --at 1,2",
                                "desktop resize r --family large", "desktop list"}) {
    const auto result = run(arguments);
    EXPECT_EQ(result.status, 1) << arguments;
    EXPECT_THAT(result.err, HasSubstr("desktop.ini: line 3: 'not a key' is not key=value")) << arguments;
    EXPECT_EQ(readFile(file()), malformed) << arguments;
  }
}

}  // namespace
}  // namespace olvero
