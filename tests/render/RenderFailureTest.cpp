#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace olvero {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

struct ToolRun {
  int status;
  std::string err;
};

std::string slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file in `folder` with its bytes; a folder in it reads "(folder)".
std::map<std::string, std::string> contents(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    files[entry.path().filename().string()] = entry.is_directory() ? "(folder)" : slurp(entry.path());
  }
  return files;
}

// What `render` and `gallery` do when they cannot draw or cannot write: an error naming the
// module or the file, exit status 1, and the files already there left as they were.
class RenderFailureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // For sanitizer builds: the tool's fonts leave fontconfig's configuration behind on purpose,
    // and the messages are compared whole.
    ::setenv("LSAN_OPTIONS", "suppressions=" OLVERO_TEST_DATA "/fontconfig.supp:print_suppressions=0", 1);
    folder_ =
        std::filesystem::temp_directory_path() / ("olvero-render-failure-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "out");
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // `setup` is shell code run first in the same shell: variables for the tool, limits.
  ToolRun run(const std::string& arguments, const std::string& setup = "") {
    const std::string command = setup + " " + OLVERO_TOOL + " --store " + (folder_ / "store.sqlite").string() + " " +
                                arguments + " >/dev/null 2>" + (folder_ / "err").string();
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(folder_ / "err")};
  }

  std::filesystem::path out() const { return folder_ / "out"; }

  std::filesystem::path folder_;
};

// A file size limit fails every write past its first blocks with EFBIG, as a full disk fails
// them with ENOSPC, for any user, root included. The signal it would raise is ignored, so the
// write returns the error instead of ending the process.
const std::string kFullDisk = "trap '' XFSZ; ulimit -f 1;";

TEST_F(RenderFailureTest, WithoutAUsableRendererModuleNothingIsDrawn) {
  std::ofstream(folder_ / "not-a-module.so") << "a text file";
  struct Case {
    const char* name;
    std::string module;
    std::string reason;  // what the message says after where the tool looked
  };
  const Case cases[] = {
      {"missing", (folder_ / "none.so").string(), ")"},
      {"stale", OLVERO_STALE_RENDERER_MODULE,
       "); " OLVERO_STALE_RENDERER_MODULE " is not a renderer module of this version"},
      {"notALibrary", (folder_ / "not-a-module.so").string(), "); " + (folder_ / "not-a-module.so").string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string picture = (out() / "widget.png").string();
    const std::string setup = "OLVERO_WIDGETS_RENDER_MODULE=" + c.module;
    ToolRun result = run("render --kind RemindersWidget --family small --scheme light -o " + picture, setup);
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.err,
                StartsWith("olvero-widgets: cannot draw: no renderer module (looked for " + c.module + c.reason));
    result = run("gallery -o " + out().string(), setup);
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.err, HasSubstr("cannot draw: no renderer module"));
    EXPECT_TRUE(std::filesystem::is_empty(out()));
    // The commands that do not draw never look for it.
    EXPECT_EQ(run("view --kind RemindersWidget --family small --scheme light", setup).status, 0);
  }
}

TEST_F(RenderFailureTest, AFailedWriteLeavesTheEarlierPictureWhole) {
  const std::filesystem::path picture = out() / "widget.png";
  const std::string render = "render --kind RemindersWidget --family medium --placeholder -o " + picture.string();
  ASSERT_EQ(run(render + " --scheme light").status, 0);
  const std::string earlier = slurp(picture);

  const ToolRun result = run(render + " --scheme dark", kFullDisk);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "olvero-widgets: " + picture.string() + ": cannot write: File too large\n");
  EXPECT_EQ(contents(out()), (std::map<std::string, std::string>{{"widget.png", earlier}}));

  // A picture where a folder stands: the rename fails, and the whole picture written beside it
  // goes too.
  std::filesystem::create_directory(out() / "folder.svg");
  const ToolRun folder =
      run("render --kind RemindersWidget --family small --scheme light -o " + (out() / "folder.svg").string());
  EXPECT_EQ(folder.status, 1);
  EXPECT_EQ(folder.err, "olvero-widgets: " + (out() / "folder.svg").string() + ": cannot write: Is a directory\n");
  EXPECT_TRUE(std::filesystem::is_empty(out() / "folder.svg"));
  EXPECT_EQ(contents(out()), (std::map<std::string, std::string>{{"folder.svg", "(folder)"}, {"widget.png", earlier}}));
}

TEST_F(RenderFailureTest, AFailedGalleryLeavesTheEarlierGalleryWhole) {
  ASSERT_EQ(run("gallery --placeholder -o " + out().string()).status, 0);
  const std::map<std::string, std::string> earlier = contents(out());
  ASSERT_EQ(earlier.size(), 13U);  // two widgets in three sizes and two schemes, and the page

  // The store's empty state, not the placeholders: every picture differs from the earlier one.
  const ToolRun result = run("gallery -o " + out().string(), kFullDisk);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "olvero-widgets: " + (out() / "RemindersWidget-small-light.png").string() +
                            ": cannot write: File too large\n");
  EXPECT_EQ(contents(out()), earlier);
}

}  // namespace
}  // namespace olvero
