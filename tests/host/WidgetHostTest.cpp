/*
 * Drives the widget host inside the test process with a provider that records the preview flag of
 * each request it gets. The tests check that only the gallery asks for previews, and that a
 * provider which never calls its completion makes snapshot and timeline fail with status 1 and the
 * widget's name. The widget's content throws CommandError, so commands that draw stop right after
 * the entry is made.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "host/CommandError.h"
#include "platform/views/ViewBuilder.h"
#include "platform/widgets/StaticConfiguration.h"
#include "platform/widgets/WidgetBundle.h"
#include "reminders/RemindersEntryJson.h"

namespace olvero {
namespace {

using ::testing::ElementsAreArray;

// Remembers how it was asked, then answers (or, when `silent`, returns without answering, a
// fault of the extension the host must report).
struct RecordingProvider {
  using Entry = RemindersEntry;
  // The vector is shared, so the const request methods can record into it and any copy of the
  // provider writes into the vector the test reads afterwards.
  std::shared_ptr<std::vector<bool>> previews = std::make_shared<std::vector<bool>>();
  bool silent = false;

  Entry placeholder(const TimelineProviderContext& context) const {
    previews->push_back(context.isPreview);
    return {};
  }
  void getSnapshot(const TimelineProviderContext& context, const std::function<void(Entry)>& completion) const {
    previews->push_back(context.isPreview);
    // A silent provider drops the completion, so the host is left with a request that never
    // finished.
    if (!silent) completion({});
  }
  void getTimeline(const TimelineProviderContext& context,
                   const std::function<void(Timeline<Entry>)>& completion) const {
    previews->push_back(context.isPreview);
    if (!silent) completion({});
  }
};

// The content stops every command that would draw once the entry is made: what matters here
// is how the provider was asked, and nothing is drawn in the test's own process.
std::vector<WidgetConfiguration> widgetsWith(const RecordingProvider& provider) {
  // Only systemSmall is supported, so every command in these tests asks for --family small.
  return {StaticConfiguration("RecordingWidget", provider, [](const RemindersEntry&, const EnvironmentValues&) -> View {
            throw CommandError("the test stops here");
          }).supportedFamilies({WidgetFamily::systemSmall})};
}

struct HostRun {
  int status;
  std::string err;
};

class WidgetHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep this folder apart from other runs and tests, and
    // anything an earlier run left there is removed first.
    folder_ =
        std::filesystem::temp_directory_path() / ("olvero-host-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // The host in this process, serving `widgets`, with the command line `arguments`.
  HostRun run(const std::vector<WidgetConfiguration>& widgets, const std::string& arguments) {
    std::vector<std::string> words{"olvero-widgets", "--store", (folder_ / "store.sqlite").string()};
    std::istringstream split(arguments);
    // Only a whole word OUT becomes the folder's out path; the arguments are split on whitespace,
    // so none of them may contain a space.
    for (std::string word; split >> word;) words.push_back(word == "OUT" ? (folder_ / "out").string() : word);
    std::vector<char*> argv;
    argv.reserve(words.size());
    // The pointers point into the strings in words, which must stay alive until runWidgetHost
    // returns.
    for (std::string& word : words) argv.push_back(word.data());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int status = runWidgetHost(widgets, static_cast<int>(argv.size()), argv.data());
    ::testing::internal::GetCapturedStdout();
    return {status, ::testing::internal::GetCapturedStderr()};
  }

  std::filesystem::path folder_;
};

TEST_F(WidgetHostTest, OnlyTheGalleryAsksForPreviews) {
  struct Case {
    std::string arguments;
    std::vector<bool> previews;  // one per request the provider saw
  };
  // The gallery asks once with isPreview true, whether or not --placeholder is given; every other
  // command asks once with it false.
  const Case cases[] = {
      {"placeholder --kind RecordingWidget --family small", {false}},
      {"snapshot --kind RecordingWidget --family small", {false}},
      {"timeline --kind RecordingWidget --family small", {false}},
      {"view --kind RecordingWidget --family small --scheme light", {false}},
      {"render --kind RecordingWidget --family small --scheme dark --placeholder -o OUT.png", {false}},
      {"gallery -o OUT", {true}},
      {"gallery --placeholder -o OUT", {true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    // A fresh provider for each case, so its record holds only this run's requests.
    const RecordingProvider provider;
    run(widgetsWith(provider), c.arguments);
    EXPECT_THAT(*provider.previews, ElementsAreArray(c.previews));
  }
}

TEST_F(WidgetHostTest, AProviderThatNeverCompletesFailsTheRequestNamingTheWidget) {
  RecordingProvider provider;
  provider.silent = true;
  // Placeholder is left out here because it returns its entry directly and has no completion to
  // miss.
  for (const char* command : {"snapshot", "timeline"}) {
    SCOPED_TRACE(command);
    const HostRun result = run(widgetsWith(provider), std::string(command) + " --kind RecordingWidget --family small");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "olvero-widgets: RecordingWidget: the provider never called its completion\n");
  }
}

}  // namespace
}  // namespace olvero
