// `desktop add`, `move`, `resize`, `remove` and `list` as a user runs them, against a
// desktop.ini of the test's own.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/FileBytes.h"
#include "support/ToolTest.h"

namespace olvero {
namespace {

using ::testing::HasSubstr;
using testing::readFile;
using testing::writeFile;

// One run of the tool started and left to run, beside others.
struct Started {
  pid_t pid = -1;
  std::filesystem::path out;
  std::filesystem::path err;
};

class ArrangeCommandsTest : public testing::ToolTest {
 protected:
  void SetUp() override { setup_ = "export XDG_CONFIG_HOME='" + path("config") + "'"; }

  std::filesystem::path file() const { return folder() / "config" / "olvero-widgets" / "desktop.ini"; }

  // Starts the tool with `arguments` in the test's configuration folder, without waiting.
  Started start(const std::vector<std::string>& arguments) {
    const int number = started_++;
    Started run{.pid = -1,
                .out = path("started-" + std::to_string(number) + ".out"),
                .err = path("started-" + std::to_string(number) + ".err")};
    std::vector<std::string> words = {OLVERO_TOOL_PATH, "--store", store_.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables = {"XDG_CONFIG_HOME=" + path("config")};
    for (char** variable = environ; *variable; ++variable) {
      if (!std::string_view(*variable).starts_with("XDG_CONFIG_HOME=")) variables.emplace_back(*variable);
    }
    std::vector<char*> envp;
    envp.reserve(variables.size() + 1);
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, run.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, run.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    EXPECT_EQ(posix_spawn(&run.pid, argv[0], &actions, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    return run;
  }

  // Its exit status, once it ends; nothing when it is still running after `patience`, which
  // only a tool that blocks comes near (it is then killed).
  static std::optional<testing::ToolRun> finish(const Started& run,
                                                std::chrono::seconds patience = std::chrono::seconds(60)) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    int status = 0;
    while (waitpid(run.pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(run.pid, SIGKILL);
        waitpid(run.pid, &status, 0);
        return std::nullopt;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return testing::ToolRun{WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(run.out), readFile(run.err)};
  }

  nlohmann::json listed() {
    const auto result = run("desktop list --json");
    EXPECT_EQ(result.status, 0) << result.err;
    return nlohmann::json::parse(result.out);
  }

  int started_ = 0;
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

// Each command reads the file, changes it and renames the new one over it: run at once, without
// a lock, they read the same old file and each one's rename undid the others' (2 to 11 of 20
// adds survived, several under the same name).
TEST_F(ArrangeCommandsTest, CommandsRunAtOnceAllTakeEffect) {
  constexpr int kEach = 20;
  std::vector<Started> adds;
  adds.reserve(kEach);
  for (int i = 0; i < kEach; ++i) adds.push_back(start({"desktop", "add", "--kind", "SuggestionsWidget"}));
  std::set<std::string> names;
  for (const Started& add : adds) {
    const auto result = finish(add);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 0) << result->err;
    names.insert(result->out);
  }
  EXPECT_EQ(names.size(), std::size_t{kEach});  // each printed a name of its own
  EXPECT_EQ(listed().size(), 2u + kEach);

  // Moves of one widget racing adds of others keep every add and one of the moves.
  std::vector<Started> runs;
  runs.reserve(std::size_t{2} * kEach);
  for (int i = 0; i < kEach; ++i) {
    runs.push_back(start({"desktop", "move", "reminders", "--at", std::to_string(i * 8) + ",16"}));
    runs.push_back(start({"desktop", "add", "--kind", "RemindersWidget", "--family", "small"}));
  }
  for (const Started& run : runs) {
    const auto result = finish(run);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 0) << result->err;
  }
  const nlohmann::json all = listed();
  EXPECT_EQ(all.size(), 2u + 2 * kEach);
  EXPECT_EQ(all[0]["name"], "reminders");
  EXPECT_EQ(all[0]["y"], 16.0);
}

TEST_F(ArrangeCommandsTest, AFileThatIsNoTextFileIsRefusedAtOnce) {
  std::filesystem::create_directories(file().parent_path());
  ASSERT_EQ(mkfifo(file().c_str(), 0600), 0);
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"desktop", "list"}, {"desktop", "add", "--kind", "RemindersWidget"}}) {
    // Without a writer, a FIFO opened for reading waits for one: the commands hung for ever.
    const auto result = finish(start(arguments), std::chrono::seconds(20));
    ASSERT_TRUE(result) << arguments[1] << " still waits on a FIFO";
    EXPECT_EQ(result->status, 1);
    EXPECT_THAT(result->err, HasSubstr("desktop.ini: is a FIFO, not a regular file"));
  }
  std::filesystem::remove(file());
  std::filesystem::create_symlink("/dev/zero", file());
  const auto zero = run("desktop list");
  EXPECT_EQ(zero.status, 1);
  EXPECT_THAT(zero.err, HasSubstr("is a character device, not a regular file"));
}

TEST_F(ArrangeCommandsTest, TextThatIsNotUtf8NeverGetsInAndControlsAreEscaped) {
  // It was written, and `list --json` then aborted on it (exit 134).
  const auto added = run("desktop add --kind RemindersWidget --monitor \"$(printf 'HDMI\\3771')\"");
  EXPECT_EQ(added.status, 1);
  EXPECT_THAT(added.err, HasSubstr("--monitor: 'HDMI\\xFF1' is not a monitor's name"));
  EXPECT_FALSE(std::filesystem::exists(file()));

  // Written by hand: refused with its line, by every command.
  std::filesystem::create_directories(file().parent_path());
  writeFile(file(),
            "[a]\nkind=RemindersWidget\nmonitor=HDMI\xff"
            "1\n[rem\xff"
            "ders]\nkind=RemindersWidget\n");
  for (const char* arguments : {"desktop list --json", "desktop list", "desktop move a --at 1,2"}) {
    const auto result = run(arguments);
    EXPECT_EQ(result.status, 1) << arguments;
    EXPECT_THAT(result.err, HasSubstr("desktop.ini: line 3: the line is not UTF-8 text")) << arguments;
  }

  // A control character in a name is shown as an escape, as every command shows one.
  writeFile(file(), "[a\x1b(0]\nkind=RemindersWidget\nmonitor=\\tHDMI\x7f\n");
  const auto listedText = run("desktop list");
  EXPECT_EQ(listedText.status, 0) << listedText.err;
  EXPECT_EQ(listedText.out, "a\\x1B(0  RemindersWidget  medium  on \\tHDMI\\x7F  at a free place\n");
}

TEST_F(ArrangeCommandsTest, ListShowsWhatTheHostShowsAndNamesWhatItLeavesOut) {
  std::filesystem::create_directories(file().parent_path());
  // Each group here was listed, though the host left it out.
  writeFile(file(),
            "[a]\nkind=RemindersWidget\nx=10\n[b]\nkind=ClockWidget\n[c]\nkind=SuggestionsWidget\nfamily=huge\n"
            "[d]\nkind=RemindersWidget\nx=nan\ny=1\n[e]\nkind=SuggestionsWidget\ny=8 \nx=1.5\n");
  const auto result = run("desktop list --json");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(nlohmann::json::parse(result.out), nlohmann::json::parse(R"([
    {"name": "e", "kind": "SuggestionsWidget", "family": "medium", "monitor": null, "x": 1.5, "y": 8.0}])"));
  for (const char* problem : {"[a] y: missing", "[b] kind: no widget 'ClockWidget'", "[c] family: 'huge'",
                              "[d] x: 'nan' is not a number of points"}) {
    EXPECT_THAT(result.err, HasSubstr(problem));
  }

  // A file of ten thousand widgets: the first 256 and one line for the rest.
  std::string many;
  for (int i = 0; i < 10'000; ++i) many += "[w" + std::to_string(i) + "]\nkind=RemindersWidget\nfamily=small\n";
  writeFile(file(), many);
  const auto capped = run("desktop list --json");
  EXPECT_EQ(capped.status, 1);
  EXPECT_EQ(nlohmann::json::parse(capped.out).size(), 256u);
  EXPECT_THAT(capped.err, HasSubstr("[w256] and the 9743 groups after it: the desktop shows at most 256"));
}

}  // namespace
}  // namespace olvero
