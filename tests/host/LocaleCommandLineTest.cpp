/*
 * Runs the tool with only the locale variables each case gives, and checks which language its
 * output uses. The language comes from the environment with fallback to the base language, unless
 * --locale overrides it; malformed or path-like locale values are usage errors. Switching language
 * changes the texts shown but not the structure of the view tree, and the gallery page is labelled
 * in its own language. A catalog that cannot be used is named in a warning, and the command falls
 * back to English, in a copy of the tool laid out as installed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/CatalogBytes.h"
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
  // setup_ is a shell prefix run before the tool: it clears all four language variables, then
  // exports the case's own. It stays set after this call returns.
  ToolRun runWith(const std::string& variables, const std::string& arguments) {
    setup_ = "unset LANGUAGE LC_ALL LC_MESSAGES LANG;" + (variables.empty() ? "" : " export " + variables + ";");
    return run(arguments);
  }

  // The first widget's line of `list`: "RemindersWidget: NAME — DESCRIPTION".
  std::string firstWidget(const std::string& arguments, const std::string& variables = "") {
    const ToolRun listed = runWith(variables, "list " + arguments);
    EXPECT_EQ(listed.status, 0) << listed.err;
    // If out has no newline, find returns npos and substr keeps the whole output.
    return listed.out.substr(0, listed.out.find('\n'));
  }
};

// The expected first line of list in each language; only the name and description are translated.
constexpr char kEnglish[] = "RemindersWidget: Reminders — See today's reminders at a glance.";
constexpr char kGerman[] = "RemindersWidget: Aufgaben — Deine Aufgaben für heute auf einen Blick.";
constexpr char kFrench[] = "RemindersWidget: Rappels — Vos rappels du jour en un coup d’œil.";

TEST_F(LocaleCommandLineTest, TheEnvironmentChoosesTheLanguageWithRegionFallback) {
  struct Case {
    const char* variables;
    const char* shown;
  };
  // The cases fix this order: LANGUAGE wins, unless LC_ALL is C, then LC_ALL, then LC_MESSAGES,
  // then LANG. de_AT falls back to de, sw is skipped inside a LANGUAGE list, and a language with
  // no catalog or an unknown name shows English.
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
  // --locale beats LANG, and it accepts both the hyphenated form (de-CH) and the POSIX form
  // (de_DE.UTF-8).
  EXPECT_EQ(firstWidget("--locale de-CH", "LANG=fr_FR.UTF-8"), kGerman);
  EXPECT_EQ(firstWidget("--locale de_DE.UTF-8"), kGerman);
  // The extension after "-u-" is ignored, and the language subtag fr still chooses French.
  EXPECT_EQ(firstWidget("--locale fr-u-ca-gregory"), kFrench);
  EXPECT_EQ(firstWidget("--locale C", "LANG=de_DE.UTF-8"), kEnglish);
  // Without a catalog the message keys are shown, and the keys are the English texts.
  EXPECT_EQ(firstWidget("--locale zh-Hans"), kEnglish) << "no Chinese catalog: the keys";
  EXPECT_EQ(firstWidget("--locale ja"), "RemindersWidget: リマインダー — 今日のリマインダーをひと目で確認。");
}

TEST_F(LocaleCommandLineTest, MalformedOrPathLikeLocalesAreUsageErrors) {
  struct Case {
    const char* value;
    const char* message;
  };
  // "''" passes an empty value through the shell. Values with a slash or a leading dot are
  // reported as paths; the others fail as locale names.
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
    // The usage error comes before any drawing, so no picture file is left behind.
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
  // The text format of the Arabic view is byte for byte the English one.
  EXPECT_EQ(arabic.out, english.out);
  const ToolRun json = runWith("", view + "json --locale ar");
  // The JSON form shows the translated text together with its untranslated key.
  EXPECT_THAT(json.out, HasSubstr(R"("text": "التذكيرات",
          "key": "Reminders")"));
}

TEST_F(LocaleCommandLineTest, GalleryIsLabelledInItsLanguage) {
  const ToolRun arabic = runWith("", "gallery --placeholder --scale 1 -o " + path("ar") + " --locale ar");
  ASSERT_EQ(arabic.status, 0) << arabic.err;
  const std::string page = readFile(path("ar") + "/index.html");
  // Only the Arabic page has a dir attribute; the English page below has only lang="en".
  EXPECT_THAT(page, HasSubstr(R"(<html lang="ar" dir="rtl">)"));
  EXPECT_THAT(page, HasSubstr("<h1>الأدوات</h1>"));
  EXPECT_THAT(page, HasSubstr("<h2>التذكيرات</h2>"));
  EXPECT_THAT(page, HasSubstr("<figcaption>صغير · فاتح</figcaption>"));

  // LANG=C.UTF-8 selects the C locale, which shows English.
  const ToolRun english = runWith("LANG=C.UTF-8", "gallery --placeholder --scale 1 -o " + path("en"));
  ASSERT_EQ(english.status, 0) << english.err;
  const std::string englishPage = readFile(path("en") + "/index.html");
  EXPECT_THAT(englishPage, HasSubstr(R"(<html lang="en">)"));
  EXPECT_THAT(englishPage, HasSubstr("<figcaption>Small · Light</figcaption>"));
  // The widgets themselves are drawn in the page's language: the pictures differ.
  EXPECT_NE(readFile(path("ar") + "/RemindersWidget-small-light.png"),
            readFile(path("en") + "/RemindersWidget-small-light.png"));
}

// A catalog for the user's language that cannot be used (cut short, not UTF-8, a plural rule
// built to exhaust the stack) is named on stderr, and the command does its work in English.
// The tool runs from a copy laid out as installed, so that its catalogs are the test's own.
TEST_F(LocaleCommandLineTest, ADamagedCatalogIsNamedAndEnglishShown) {
  // The installed layout puts the catalog in share/locale, next to bin, relative to the program.
  const std::filesystem::path program = folder() / "bin" / "olvero-widgets";
  std::filesystem::create_directories(program.parent_path());
  std::filesystem::copy_file(OLVERO_TOOL_PROGRAM, program);
  const std::filesystem::path catalog = folder() / "share/locale/de/LC_MESSAGES/olvero-widgets.mo";
  std::filesystem::create_directories(catalog.parent_path());

  const std::string pluralForms = "Content-Type: text/plain; charset=UTF-8\nPlural-Forms: nplurals=2; plural=n != 1;\n";
  // Each catalog holds three messages: the header under the empty key, then Reminders and Today.
  // That is why the messages below say "of 3", and why the Reminders translation is message 2.
  const auto german = [&](const std::string& header, const std::string& reminders) {
    return testing::catalogBytes({{"", header}, {"Reminders", reminders}, {"Today", "Heute"}});
  };
  // A rule of 300,001 n's joined by '+', long enough to exhaust the stack if it were parsed by
  // recursion.
  std::string sum = "n";
  for (int i = 0; i < 300'000; ++i) sum += "+n";
  const std::string hostile = "Plural-Forms: nplurals=2; plural=" + sum + ";\n";
  const std::string whole = german(pluralForms, "Aufgaben");
  struct Case {
    const char* name;
    std::string bytes;
    std::string problem;
  };
  // The message quotes the header from "nplurals=2; plural=" onward and cuts it at 80 characters:
  // those 19 characters, then 61 from sum, then an ellipsis.
  const Case cases[] = {
      {"cutShort", whole.substr(0, whole.size() - 4), "the catalog is cut short or damaged (message 3 of 3)"},
      {"notUtf8",
       german(pluralForms,
              "Aufg\xFF"
              "ben"),
       "message 2 of 3 is not valid UTF-8"},
      {"hostilePluralRule", german(hostile, "Aufgaben"),
       "its Plural-Forms is not a plural rule: nplurals=2; plural=" + sum.substr(0, 80 - 19) + "…"},
  };
  // Makes sure the expected message really quotes the start of the rule, so the case cannot pass
  // on an empty sum.
  ASSERT_THAT(std::string(cases[2].problem), HasSubstr("plural=n+n+n"));
  const std::string view = "view --kind RemindersWidget --family small --scheme light --placeholder --format text";
  // Run without a catalog in play, this is the English output the damaged cases must match.
  const ToolRun english = runWith("", view);
  ASSERT_EQ(english.status, 0) << english.err;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::writeFile(catalog, c.bytes);
    const std::string warning =
        "olvero-widgets: warning: " + catalog.string() + ": " + c.problem + "; showing English\n";
    // Set directly rather than through runWith, because the copy is run through tool_.run, which
    // is given setup_ itself; LANG=de makes the copy look for its de catalog.
    setup_ = "unset LANGUAGE LC_ALL LC_MESSAGES; export LANG=de_DE.UTF-8;";
    const auto inCopy = [&](const std::string& arguments) {
      // The third argument runs the copied program instead of the built one.
      return tool_.run(arguments, {.setup = setup_, .input = "", .output = ""}, program.string());
    };

    const ToolRun listed = inCopy("list --json");
    EXPECT_EQ(listed.status, 0);
    // The warning is printed exactly once per command, and each command still exits with 0.
    EXPECT_EQ(listed.err, warning);
    EXPECT_THAT(listed.out, HasSubstr(R"("displayName": "Reminders")"));
    const ToolRun viewed = inCopy(view);
    EXPECT_EQ(viewed.status, 0);
    EXPECT_EQ(viewed.err, warning);
    EXPECT_EQ(viewed.out, english.out);
    const ToolRun rendered =
        inCopy("render --locale de --kind RemindersWidget --family small --scheme light -o " + path("widget.png"));
    EXPECT_EQ(rendered.status, 0);
    EXPECT_EQ(rendered.err, warning);
  }
  // The same catalog whole is used: the copy does read it.
  testing::writeFile(catalog, whole);
  // The whole catalog shows German, so the warnings above came from the damage and not from the
  // copy's layout.
  const ToolRun listed = tool_.run("list --locale de", {.setup = setup_, .input = "", .output = ""}, program.string());
  EXPECT_THAT(listed.out, StartsWith("RemindersWidget: Aufgaben"));
}

}  // namespace
}  // namespace olvero
