/*
 * Runs the tool's render and gallery commands end to end and checks what they write: the pixel
 * size of a PNG at a whole and a fractional scale, the declared size of an SVG named with an
 * upper-case extension, the refusal of an unknown extension or scale, and the gallery's twelve
 * pictures with the page that shows them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/FileBytes.h"
#include "support/PngPixels.h"
#include "support/ToolTest.h"

namespace olvero {
namespace {

using ::testing::HasSubstr;

using testing::readFile;
using testing::ToolRun;

// `render` and `gallery` end to end, as a user runs them, against a store of the test's own:
// the tool loads the renderer module the build put beside it.
class RenderCommandTest : public testing::ToolTest {};

// At scale 3 the large family's 364 by 382 points become 1092 by 1146 pixels.
TEST_F(RenderCommandTest, RenderWritesTheFormatItsFileNameAsksFor) {
  const std::string png = (folder() / "large.png").string();
  ToolRun result = run("render --kind RemindersWidget --family large --scheme dark --scale 3 --placeholder -o " + png);
  ASSERT_EQ(result.status, 0) << result.err;
  const testing::PngPixels image(readFile(png));
  EXPECT_EQ(image.width(), 364 * 3);
  EXPECT_EQ(image.height(), 382 * 3);

  // A monitor's fractional scale: the picture covers the last, partly covered pixel.
  result = run("render --kind RemindersWidget --family small --scheme dark --scale 1.25 --placeholder -o " + png);
  // The small family is 170 points square, as the SVG below shows: 170 times 1.25 is 212.5, and
  // the picture rounds up to 213 pixels.
  ASSERT_EQ(result.status, 0) << result.err;
  const testing::PngPixels fractional(readFile(png));
  EXPECT_EQ(fractional.width(), 213);
  EXPECT_EQ(fractional.height(), 213);

  // The upper-case extension still selects SVG, and with no scale given the small family's size is
  // written as 170px each way.
  const std::string svg = (folder() / "small.SVG").string();
  result = run("render --kind SuggestionsWidget --family small --scheme light -o " + svg);
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_THAT(readFile(svg), HasSubstr(R"(width="170px" height="170px")"));
}

TEST_F(RenderCommandTest, RenderRefusesUnknownFormatsAndScales) {
  ToolRun result =
      run("render --kind RemindersWidget --family small --scheme light -o " + (folder() / "w.jpg").string());
  EXPECT_EQ(result.status, 2);
  EXPECT_THAT(result.err, HasSubstr("must end in .png or .svg"));
  // Scale 4 gets status 2, as the bad extension did, and no file is created, so a refused run
  // leaves no partial picture behind.
  result =
      run("render --kind RemindersWidget --family small --scheme light --scale 4 -o " + (folder() / "w.png").string());
  EXPECT_EQ(result.status, 2);
  EXPECT_FALSE(std::filesystem::exists(folder() / "w.png"));
}

TEST_F(RenderCommandTest, GalleryDrawsEveryWidgetSizeAndSchemeWithAPage) {
  const ToolRun result = run("gallery --placeholder -o " + (folder() / "gallery").string());
  ASSERT_EQ(result.status, 0) << result.err;
  const std::string page = readFile(folder() / "gallery" / "index.html");
  for (const char* kind : {"RemindersWidget", "SuggestionsWidget"}) {
    for (const char* family : {"small", "medium", "large"}) {
      for (const char* scheme : {"light", "dark"}) {
        // Each of the twelve pictures, two kinds in three families and two schemes, is named
        // kind-family-scheme.png, and the page refers to it by that relative name.
        const std::string file = std::string(kind) + "-" + family + "-" + scheme + ".png";
        EXPECT_TRUE(std::filesystem::exists(folder() / "gallery" / file)) << file;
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
