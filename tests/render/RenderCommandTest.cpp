/*
 * Runs the command-line tool OLVERO_TOOL through std::system, each test in its own temporary
 * folder, with --store pointing to a file inside it. run() discards stdout, sends stderr to a
 * file, and returns the exit status with the stderr text. The tests check render's PNG and SVG
 * output and its refusals, then gallery's files and HTML page.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "render/PngPixels.h"

namespace olvero {
namespace {

using ::testing::HasSubstr;

struct ToolRun {
  int status;
  std::string err;
};

std::string slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// `render` and `gallery` end to end, as a user runs them, against a store of the test's own:
// the tool loads the renderer module the build put beside it.
class RenderCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // For sanitizer builds: the tool's fonts leave fontconfig's configuration behind on purpose.
    ::setenv("LSAN_OPTIONS", "suppressions=" OLVERO_TEST_DATA "/fontconfig.supp", 1);
    // The folder name includes the pid and the test name, so concurrent runs and tests never share
    // one. It is removed first in case an earlier crash left it behind.
    folder_ =
        std::filesystem::temp_directory_path() / ("olvero-render-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  ToolRun run(const std::string& arguments) {
    const std::string command = std::string(OLVERO_TOOL) + " --store " + (folder_ / "store.sqlite").string() + " " +
                                arguments + " >/dev/null 2>" + (folder_ / "err").string();
    const int status = std::system(command.c_str());
    // WEXITSTATUS only means something when the tool exited normally, so a signal death is
    // reported as -1.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(folder_ / "err")};
  }

  std::filesystem::path folder_;
};

TEST_F(RenderCommandTest, RenderWritesTheFormatItsFileNameAsksFor) {
  const std::string png = (folder_ / "large.png").string();
  ToolRun result = run("render --kind RemindersWidget --family large --scheme dark --scale 3 --placeholder -o " + png);
  ASSERT_EQ(result.status, 0) << result.err;
  const testing::PngPixels image(slurp(png));
  // Pixel size is points times scale: 364 × 382 at scale 3 gives 1092 × 1146.
  EXPECT_EQ(image.width(), 364 * 3);
  EXPECT_EQ(image.height(), 382 * 3);

  // The upper-case ".SVG" must still choose SVG output, which the size attribute in the text
  // shows.
  const std::string svg = (folder_ / "small.SVG").string();
  result = run("render --kind SuggestionsWidget --family small --scheme light -o " + svg);
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_THAT(slurp(svg), HasSubstr(R"(width="170px" height="170px")"));
}

TEST_F(RenderCommandTest, RenderRefusesUnknownFormatsAndScales) {
  ToolRun result =
      run("render --kind RemindersWidget --family small --scheme light -o " + (folder_ / "w.jpg").string());
  // Both refusals exit with status 2, and a refused scale of 4 writes no file.
  EXPECT_EQ(result.status, 2);
  EXPECT_THAT(result.err, HasSubstr("must end in .png or .svg"));
  result =
      run("render --kind RemindersWidget --family small --scheme light --scale 4 -o " + (folder_ / "w.png").string());
  EXPECT_EQ(result.status, 2);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "w.png"));
}

TEST_F(RenderCommandTest, GalleryDrawsEveryWidgetSizeAndSchemeWithAPage) {
  const ToolRun result = run("gallery --placeholder -o " + (folder_ / "gallery").string());
  ASSERT_EQ(result.status, 0) << result.err;
  const std::string page = slurp(folder_ / "gallery" / "index.html");
  // 2 kinds × 3 families × 2 schemes = 12 PNGs, each of which the page must reference by name.
  for (const char* kind : {"RemindersWidget", "SuggestionsWidget"}) {
    for (const char* family : {"small", "medium", "large"}) {
      for (const char* scheme : {"light", "dark"}) {
        const std::string file = std::string(kind) + "-" + family + "-" + scheme + ".png";
        EXPECT_TRUE(std::filesystem::exists(folder_ / "gallery" / file)) << file;
        EXPECT_THAT(page, HasSubstr("src=\"" + file + "\"")) << file;
      }
    }
  }
  // Shown at their size in points, labelled.
  EXPECT_THAT(page, HasSubstr(R"(width="364" height="382")"));
  EXPECT_THAT(page, HasSubstr("<h2>Suggestions</h2>"));
  EXPECT_THAT(page, HasSubstr("Large · Dark"));
}

}  // namespace
}  // namespace olvero
