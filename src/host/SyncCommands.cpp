/*
 * Registers the `sync`, `sources list` and `open` commands, all of which hand their work to a sync
 * module loaded at run time through syncModule. `sync --once` and `sources list` call the module's
 * once entry with settings built from the clock, time zone and locale options. Plain `sync` hands
 * the module a publish callback and the report function, then waits for its status. publish is the
 * one path by which a document reaches the store: it compares the new document with the stored one
 * and writes it and notifies the desktop host only when they differ.
 */
#include "host/SyncCommands.h"

#include <iostream>
#include <memory>

#include "desktop/DesktopPaths.h"
#include "host/ClockOptions.h"
#include "host/CommandError.h"
#include "host/DesktopCommands.h"
#include "host/LoadableModule.h"
#include "host/SharedStore.h"
#include "host/TerminalText.h"
#include "payloads/PayloadStore.h"
#include "platform/dates/Calendar.h"
#include "tasks/SyncModuleApi.h"

// The build defines these (see src/host/CMakeLists.txt); the defaults serve a build that does
// not.
#ifndef OLVERO_SYNC_MODULE_NAME
#define OLVERO_SYNC_MODULE_NAME "olvero-widgets-sync.so"
#endif
#ifndef OLVERO_SYNC_MODULE_BUILD_PATH
#define OLVERO_SYNC_MODULE_BUILD_PATH ""
#endif

namespace olvero {
namespace {

// Each command gets its own copy: `sync` uses once and the clock options, while `sources list`
// uses json and the clock options.
struct SyncOptions {
  bool once = false;
  bool json = false;
  std::string now;
  std::string timeZone;
};

// A module is taken only when it was built for this version of the interface and fills all three
// entry points.
bool usable(const SyncModuleApi& api) { return api.version == kSyncModuleVersion && api.once && api.run && api.open; }

const SyncModuleApi& syncModule() {
  // The function-local static loads the module on the first call and keeps it for the rest of the
  // run; a command that never calls this never loads it.
  static const SyncModuleApi& module =
      loadModule(moduleCandidates(OLVERO_SYNC_MODULE_NAME, OLVERO_SYNC_MODULE_BUILD_PATH), kSyncModuleSymbol, usable,
                 "sync", "cannot read the task lists");
  return module;
}

void addSyncClockOptions(CLI::App& command, SyncOptions& options) {
  addClockOptions(command, options.now, options.timeZone,
                  "The time the day is taken from, RFC 3339, in " + std::string(kDateRangeText) +
                      " (default: the clock); a running sync's clock starts there and runs on");
}

// sources.ini lives beside desktop.ini.
std::optional<std::filesystem::path> sourcesFile() {
  // Without a placement file path there is no sources file, and `open` passes nullopt to the
  // module.
  if (const auto placements = placementFilePath()) return placements->parent_path() / "sources.ini";
  return std::nullopt;
}

SyncSettings settingsOf(const SyncOptions& options, const LocaleChoice& locale) {
  SyncSettings settings{
      .timeZone = options.timeZone, .locale = locale.load(catalogFolders()).locale, .sourcesFile = std::nullopt};
  // sources.ini lives beside desktop.ini.
  if (const auto placements = placementFilePath()) settings.sourcesFile = placements->parent_path() / "sources.ini";
  // Only a given --now is parsed; otherwise settings.now keeps its default.
  if (!options.now.empty()) settings.now = parseRfc3339(options.now);
  return settings;
}

// Stores the document when it differs from the stored one, and tells a running host.
void publish(const DefaultsLocation& store, const std::string& document) {
  try {
    const StoredValue stored = readStoredValue(store, kRemindersPayloadKey);
    // A stored value counts as equal only when it is data with the same bytes, so a text with
    // those bytes is overwritten as data. An equal document is neither written nor announced to
    // the host.
    if (stored.kind == ValueKind::data && stored.bytes == document) return;
  } catch (const CommandError&) {
    // Nothing readable is stored: the document is new.
  }
  changeStore(store, [&](DefaultsWriter& writer) { writer.setData(kRemindersPayloadKey, document); });
  // The host is told only after the write has gone through, since changeStore throws when it
  // fails.
  reloadDesktopHostAfterWriting("reminders");
}

void report(const std::string& line) { std::cerr << "olvero-widgets: " << escapedForTerminal(line) << '\n'; }

std::size_t reportFailures(const SyncResult& result) {
  std::size_t failed = 0;
  for (const SourceState& source : result.sources) {
    for (const std::string& error : source.errors) report(source.name + ": " + error);
    // Counts failed sources, not errors: two sources with three and zero errors print three lines
    // and return 1.
    failed += !source.errors.empty();
  }
  return failed;
}

void printSources(const SyncResult& result, bool json) {
  if (json) {
    nlohmann::ordered_json sources = nlohmann::ordered_json::array();
    for (const SourceState& source : result.sources) {
      std::string error;
      // A source's errors are joined with "; " into one string; a source without errors gets null.
      for (const std::string& line : source.errors) error += (error.empty() ? "" : "; ") + line;
      sources.push_back({{"name", source.name},
                         {"type", toString(source.type)},
                         {"state", source.errors.empty() ? "ok" : "error"},
                         {"error", source.errors.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(error)},
                         {"tasks", source.tasks}});
    }
    // An error names a file, whose name need not be UTF-8, or quotes the file: bytes that are
    // not UTF-8 are shown as U+FFFD.
    std::cout << nlohmann::ordered_json{{"sources", std::move(sources)}}.dump(
                     2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
              << '\n';
    return;
  }
  for (const SourceState& source : result.sources) {
    std::cout << escapedForTerminal(source.name) << " (" << toString(source.type) << "): ";
    if (source.errors.empty()) {
      // The singular is used only for exactly one: "1 task", but "0 tasks" and "2 tasks".
      std::cout << "ok, " << source.tasks << (source.tasks == 1 ? " task" : " tasks") << " today\n";
      continue;
    }
    std::cout << "error, " << source.tasks << (source.tasks == 1 ? " task" : " tasks") << " today\n";
    for (const std::string& error : source.errors) std::cout << "  " << escapedForTerminal(error) << '\n';
  }
}

}  // namespace

void addSyncCommands(CLI::App& app, const DefaultsLocation& store, const LocaleChoice& locale) {
  auto options = std::make_shared<SyncOptions>();
  CLI::App* sync = app.add_subcommand("sync", "Keep the reminders document current from the task lists of sources.ini");
  sync->footer(
      "Sources: $XDG_CONFIG_HOME/olvero-widgets/sources.ini, one [group] per source: type=eds (Evolution's task "
      "lists; lists=NAME;...), type=ics with path= (an .ics file or a folder of them) or type=todotxt with path=; "
      "undated=yes shows tasks without a due date too. Without the file, Evolution's task lists when the session "
      "offers them. The document is written only when it changes; exit 1 when a source failed (the others are "
      "written).\n");
  sync->add_flag("--once", options->once, "Write the document once and exit");
  addSyncClockOptions(*sync, *options);
  sync->callback([&store, &locale, options] {
    const SyncSettings settings = settingsOf(*options, locale);
    const SyncModuleApi& module = syncModule();
    if (!options->once) {
      const int status =
          module.run(settings, {[&store](const std::string& document) { publish(store, document); }, report});
      if (status != 0) throw CommandError("sync stopped");
      return;
    }
    const SyncResult result = module.once(settings);
    // A module-level error aborts before anything is written, but per-source failures do not. The
    // document, holding the sources that worked, is published first, and the command then fails
    // with the count of failed sources.
    if (!result.error.empty()) throw CommandError(result.error);
    if (!result.note.empty()) report(result.note);
    const std::size_t failed = reportFailures(result);
    publish(store, result.document);
    if (failed > 0) {
      throw CommandError(std::to_string(failed) + (failed == 1 ? " source" : " sources") +
                         " failed: the document holds the others' tasks");
    }
  });

  auto listOptions = std::make_shared<SyncOptions>();
  CLI::App* sources = app.add_subcommand("sources", "The task lists the reminders document is made from");
  sources->require_subcommand(1);
  CLI::App* list = sources->add_subcommand("list", "Show each source, its state and how many tasks it gives today");
  list->add_flag("--json", listOptions->json,
                 "As {\"sources\": [{\"name\", \"type\", \"state\": \"ok\"|\"error\", \"error\", \"tasks\"}]}");
  addSyncClockOptions(*list, *listOptions);
  list->callback([&locale, listOptions] {
    // Listing builds the same result as `sync --once` but never writes the store.
    const SyncResult result = syncModule().once(settingsOf(*listOptions, locale));
    if (!result.error.empty()) throw CommandError(result.error);
    if (!result.note.empty()) report(result.note);
    printSources(result, listOptions->json);
  });

  auto url = std::make_shared<std::string>();
  CLI::App* open = app.add_subcommand("open", "Open what a click on a widget asks for (the widgets' link handler)");
  open->footer(
      "olvero://widget/reminders runs sources.ini's [open] reminders=COMMAND (split into words, never through a "
      "shell), else the desktop's application for text/calendar. Any other link is refused (exit 1).\n");
  open->add_option("URL", *url, "The widget's link, matched whole")->required();
  open->callback([url] {
    // An empty string from the module means the link was handled; anything else is the reason it
    // was not.
    const std::string failure = syncModule().open(*url, sourcesFile());
    if (!failure.empty()) throw CommandError(*url + ": " + failure);
  });
}

}  // namespace olvero
