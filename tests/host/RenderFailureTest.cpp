#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "support/FileBytes.h"
#include "support/ToolTest.h"

namespace olvero {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

using testing::readFile;
using testing::ToolRun;

// Every file in `folder` with its bytes; a folder in it reads "(folder)".
std::map<std::string, std::string> contents(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    files[entry.path().filename().string()] = entry.is_directory() ? "(folder)" : readFile(entry.path());
  }
  return files;
}

// A file size limit fails every write past its first blocks with EFBIG, as a full disk fails
// them with ENOSPC, for any user, root included. The signal it would raise is ignored, so the
// write returns the error instead of ending the process.
constexpr char kFullDisk[] = "trap '' XFSZ; ulimit -f 1;";

// What `render` and `gallery` do when they cannot draw or cannot write: an error naming the
// module or the file, exit status 1, and the files already there left as they were.
class RenderFailureTest : public testing::ToolTest {
 protected:
  void SetUp() override { std::filesystem::create_directory(pictures()); }

  std::filesystem::path pictures() const { return folder() / "pictures"; }
};

TEST_F(RenderFailureTest, WithoutAUsableRendererModuleNothingIsDrawn) {
  testing::writeFile(path("not-a-module.so"), "a text file");
  struct Case {
    const char* name;
    std::string module;
    std::string reason;  // what the message says after where the tool looked
  };
  const Case cases[] = {
      {"missing", path("none.so"), ")"},
      {"stale", OLVERO_STALE_RENDERER_MODULE,
       "); " OLVERO_STALE_RENDERER_MODULE " is not a renderer module of this version"},
      {"notALibrary", path("not-a-module.so"), "); " + path("not-a-module.so")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setup_ = "export OLVERO_WIDGETS_RENDER_MODULE=" + c.module;
    ToolRun result =
        run("render --kind RemindersWidget --family small --scheme light -o " + (pictures() / "widget.png").string());
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.err,
                StartsWith("olvero-widgets: cannot draw: no renderer module (looked for " + c.module + c.reason));
    result = run("gallery -o " + pictures().string());
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.err, HasSubstr("cannot draw: no renderer module"));
    EXPECT_TRUE(std::filesystem::is_empty(pictures()));
    // The commands that do not draw never look for it.
    EXPECT_EQ(run("view --kind RemindersWidget --family small --scheme light").status, 0);
  }
}

// A module cut short, as a copy or a download that stopped leaves it: the loader would map
// pages past the file's end and the tool would die of SIGBUS. Each module is refused with the
// reason, under its own name.
TEST_F(RenderFailureTest, AModuleCutShortOrStaleIsRefusedByName) {
  const std::string render =
      "render --kind RemindersWidget --family small --scheme light -o " + (pictures() / "widget.png").string();
  struct Module {
    const char* variable;
    std::string whole;
    std::string command;
    std::string failure;
  };
  const Module modules[] = {
      {"OLVERO_WIDGETS_RENDER_MODULE", readFile(OLVERO_RENDER_MODULE), render,
       "olvero-widgets: cannot draw: no renderer module (looked for "},
      {"OLVERO_WIDGETS_CONTROL_MODULE", readFile(OLVERO_CONTROL_MODULE), "desktop status",
       "olvero-widgets: cannot reach the desktop host: no control module (looked for "},
  };
  for (const Module& module : modules) {
    SCOPED_TRACE(module.variable);
    for (const std::size_t size : {std::size_t{4096}, module.whole.size() / 2, module.whole.size() - 1}) {
      const std::string cut = path("cut-" + std::to_string(size) + ".so");
      SCOPED_TRACE(cut);
      testing::writeFile(cut, module.whole.substr(0, size));
      setup_ = "export ";
      setup_.append(module.variable).append("=").append(cut);
      const ToolRun result = run(module.command);
      EXPECT_EQ(result.status, 1);
      std::string expected = module.failure;
      expected.append(cut).append("); ").append(cut).append(": cut short or damaged: its ELF headers describe ");
      EXPECT_THAT(result.err, StartsWith(expected));
      EXPECT_THAT(result.err, HasSubstr(", the file holds " + std::to_string(size) + "\n"));
    }
  }
  setup_ = std::string("export OLVERO_WIDGETS_CONTROL_MODULE=") + OLVERO_STALE_RENDERER_MODULE;
  EXPECT_EQ(run("desktop status").err,
            "olvero-widgets: cannot reach the desktop host: no control module (looked for " OLVERO_STALE_RENDERER_MODULE
            "); " OLVERO_STALE_RENDERER_MODULE " is not a control module of this version\n");
}

TEST_F(RenderFailureTest, AFailedWriteLeavesTheEarlierPictureWhole) {
  const std::filesystem::path picture = pictures() / "widget.png";
  const std::string render = "render --kind RemindersWidget --family medium --placeholder -o " + picture.string();
  ASSERT_EQ(run(render + " --scheme light").status, 0);
  const std::string earlier = readFile(picture);

  setup_ = kFullDisk;
  const ToolRun result = run(render + " --scheme dark");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "olvero-widgets: " + picture.string() + ": cannot write: File too large\n");
  EXPECT_EQ(contents(pictures()), (std::map<std::string, std::string>{{"widget.png", earlier}}));

  // A picture where a folder stands: the rename fails, and the whole picture written beside it
  // goes too.
  setup_.clear();
  const std::filesystem::path folder = pictures() / "folder.svg";
  std::filesystem::create_directory(folder);
  const ToolRun onFolder = run("render --kind RemindersWidget --family small --scheme light -o " + folder.string());
  EXPECT_EQ(onFolder.status, 1);
  EXPECT_EQ(onFolder.err, "olvero-widgets: " + folder.string() + ": cannot write: Is a directory\n");
  EXPECT_EQ(contents(pictures()),
            (std::map<std::string, std::string>{{"folder.svg", "(folder)"}, {"widget.png", earlier}}));
}

TEST_F(RenderFailureTest, AFailedGalleryLeavesTheEarlierGalleryWhole) {
  ASSERT_EQ(run("gallery --placeholder -o " + pictures().string()).status, 0);
  const std::map<std::string, std::string> earlier = contents(pictures());
  ASSERT_EQ(earlier.size(), 13U);  // two widgets in three sizes and two schemes, and the page

  // The store's empty state, not the placeholders: every picture differs from the earlier one.
  setup_ = kFullDisk;
  const ToolRun result = run("gallery -o " + pictures().string());
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "olvero-widgets: " + (pictures() / "RemindersWidget-small-light.png").string() +
                            ": cannot write: File too large\n");
  EXPECT_EQ(contents(pictures()), earlier);
}

}  // namespace
}  // namespace olvero
