#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/FileBytes.h"
#include "support/ToolTest.h"

namespace olvero {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

using testing::readFile;
using testing::ToolRun;

// The tool as a user runs it, with only the locale variables a case gives: the language
// settings of the test's own environment are cleared.
class LocaleCommandLineTest : public testing::ToolTest {
 protected:
  ToolRun runWith(const std::string& variables, const std::string& arguments) {
    setup_ = "unset LANGUAGE LC_ALL LC_MESSAGES LANG;" + (variables.empty() ? "" : " export " + variables + ";");
    return run(arguments);
  }

  // The first widget's line of `list`: "RemindersWidget: NAME — DESCRIPTION".
  std::string firstWidget(const std::string& arguments, const std::string& variables = "") {
    const ToolRun listed = runWith(variables, "list " + arguments);
    EXPECT_EQ(listed.status, 0) << listed.err;
    return listed.out.substr(0, listed.out.find('\n'));
  }
};

constexpr char kEnglish[] = "RemindersWidget: Reminders — See today's reminders at a glance.";
constexpr char kGerman[] = "RemindersWidget: Aufgaben — Deine Aufgaben für heute auf einen Blick.";
constexpr char kFrench[] = "RemindersWidget: Rappels — Vos rappels du jour en un coup d’œil.";

TEST_F(LocaleCommandLineTest, TheEnvironmentChoosesTheLanguageWithRegionFallback) {
  struct Case {
    const char* variables;
    const char* shown;
  };
  const Case cases[] = {
      {"", kEnglish},
      {"LANG=de_AT.UTF-8", kGerman},
      {"LANG=de_DE.UTF-8 LC_MESSAGES=fr_CA.UTF-8", kFrench},
      {"LC_ALL=fr_FR.UTF-8 LC_MESSAGES=de_DE.UTF-8", kFrench},
      {"LANGUAGE=sw:fr LANG=de_DE.UTF-8", kFrench},
      {"LANGUAGE=en:de", kEnglish},
      {"LANGUAGE=de LC_ALL=C", kEnglish},
      {"LANG=sw_KE.UTF-8", kEnglish},
      {"LANG=klingon", kEnglish},
  };
  for (const Case& c : cases) EXPECT_EQ(firstWidget("", c.variables), c.shown) << c.variables;
}

TEST_F(LocaleCommandLineTest, TheLocaleOptionOverridesTheEnvironment) {
  EXPECT_EQ(firstWidget("--locale de-CH", "LANG=fr_FR.UTF-8"), kGerman);
  EXPECT_EQ(firstWidget("--locale de_DE.UTF-8"), kGerman);
  EXPECT_EQ(firstWidget("--locale fr-u-ca-gregory"), kFrench);
  EXPECT_EQ(firstWidget("--locale C", "LANG=de_DE.UTF-8"), kEnglish);
  EXPECT_EQ(firstWidget("--locale zh-Hans"), kEnglish) << "no Chinese catalog: the keys";
  EXPECT_EQ(firstWidget("--locale ja"), "RemindersWidget: リマインダー — 今日のリマインダーをひと目で確認。");
}

TEST_F(LocaleCommandLineTest, MalformedOrPathLikeLocalesAreUsageErrors) {
  struct Case {
    const char* value;
    const char* message;
  };
  const Case cases[] = {
      {"../../etc/passwd", "--locale: '../../etc/passwd' looks like a file path"},
      {"/tmp/de", "--locale: '/tmp/de' looks like a file path"},
      {"./de", "--locale: './de' looks like a file path"},
      {"de_D", "--locale: 'de_D' is not a locale name"},
      {"de_DE.UTF-8.x", "--locale: 'de_DE.UTF-8.x' is not a locale name"},
      {"deutsch", "--locale: 'deutsch' is not a locale name"},
      {"''", "--locale: '' is not a locale name"},
  };
  for (const Case& c : cases) {
    const ToolRun run_ = runWith(
        "", "render --kind RemindersWidget --family small --scheme light -o " + path("r.png") + " --locale " + c.value);
    EXPECT_EQ(run_.status, 2) << c.value;
    EXPECT_THAT(run_.err, StartsWith("olvero-widgets: ")) << c.value;
    EXPECT_THAT(run_.err, HasSubstr(c.message)) << c.value;
    EXPECT_FALSE(std::filesystem::exists(path("r.png"))) << c.value;
  }
}

// The tree does not depend on the direction: in Arabic it reads as in English, keys and all;
// only the texts shown are translated.
TEST_F(LocaleCommandLineTest, ViewKeepsItsTreeInEveryLanguage) {
  const std::string view = "view --kind RemindersWidget --family medium --scheme light --placeholder --format ";
  const ToolRun english = runWith("", view + "text");
  const ToolRun arabic = runWith("", view + "text --locale ar");
  ASSERT_EQ(english.status, 0) << english.err;
  EXPECT_EQ(arabic.out, english.out);
  const ToolRun json = runWith("", view + "json --locale ar");
  EXPECT_THAT(json.out, HasSubstr(R"("text": "التذكيرات",
          "key": "Reminders")"));
}

TEST_F(LocaleCommandLineTest, GalleryIsLabelledInItsLanguage) {
  const ToolRun arabic = runWith("", "gallery --placeholder --scale 1 -o " + path("ar") + " --locale ar");
  ASSERT_EQ(arabic.status, 0) << arabic.err;
  const std::string page = readFile(path("ar") + "/index.html");
  EXPECT_THAT(page, HasSubstr(R"(<html lang="ar" dir="rtl">)"));
  EXPECT_THAT(page, HasSubstr("<h1>الأدوات</h1>"));
  EXPECT_THAT(page, HasSubstr("<h2>التذكيرات</h2>"));
  EXPECT_THAT(page, HasSubstr("<figcaption>صغير · فاتح</figcaption>"));

  const ToolRun english = runWith("LANG=C.UTF-8", "gallery --placeholder --scale 1 -o " + path("en"));
  ASSERT_EQ(english.status, 0) << english.err;
  const std::string englishPage = readFile(path("en") + "/index.html");
  EXPECT_THAT(englishPage, HasSubstr(R"(<html lang="en">)"));
  EXPECT_THAT(englishPage, HasSubstr("<figcaption>Small · Light</figcaption>"));
  // The widgets themselves are drawn in the page's language: the pictures differ.
  EXPECT_NE(readFile(path("ar") + "/RemindersWidget-small-light.png"),
            readFile(path("en") + "/RemindersWidget-small-light.png"));
}

}  // namespace
}  // namespace olvero
