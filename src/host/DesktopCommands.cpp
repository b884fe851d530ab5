/*
 * Registers `desktop` with its subcommands and `reload` on the command line, and after a document
 * is written, asks a running host to reload it. Parsed option values land in a shared Arguments
 * record, and hostOptions turns them into DesktopHostOptions only when a callback runs, which is
 * after parsing. Host work goes through desktopModule() and remote control goes through
 * controlModule(), and finish turns each answer into output or a CommandError. kDocuments links
 * each shared document to its store key and widget kind, for the host's version lookups, the
 * doctor report and reload-after-write.
 */
#include "host/DesktopCommands.h"

#include <iostream>
#include <map>
#include <memory>

#include "desktop/DesktopPaths.h"
#include "host/ArrangeCommands.h"
#include "host/CommandError.h"
#include "host/DesktopModule.h"
#include "host/ExecutableFolder.h"
#include "host/RequestCommands.h"
#include "host/SharedStore.h"
#include "payloads/AppGroupSuite.h"
#include "payloads/PayloadStore.h"
#include "payloads/WidgetRemindersPayloadJson.h"
#include "payloads/WidgetSuggestionsPayloadJson.h"
#include "platform/dates/Calendar.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/defaults/ValueFingerprint.h"

namespace olvero {
namespace {

// The companion's documents, the key each is stored under and the widget that shows it.
struct DocumentOfWidget {
  // The name users type, as in `write reminders` or `check suggestions`.
  std::string_view document;
  std::string_view key;
  std::string_view kind;
  // A captureless lambda that says whether the bytes decode as this document; it converts to a
  // plain function pointer, so the table can be constexpr.
  bool (*decodes)(std::string_view bytes);
};

constexpr DocumentOfWidget kDocuments[] = {
    {"reminders", kRemindersPayloadKey, "RemindersWidget",
     [](std::string_view bytes) { return static_cast<bool>(decodeRemindersPayload(bytes)); }},
    {"suggestions", kSuggestionsPayloadKey, "SuggestionsWidget",
     [](std::string_view bytes) { return static_cast<bool>(decodeSuggestionsPayload(bytes)); }},
};

// A linear search of kDocuments by widget kind; a kind that shows no document gives nullptr.
const DocumentOfWidget* documentShownBy(std::string_view kind) {
  for (const DocumentOfWidget& document : kDocuments) {
    if (document.kind == kind) return &document;
  }
  return nullptr;
}

// How the document under `key` is stored now, looked at without waiting for a writer.
StoreLook storedVersion(const DefaultsLocation& store, std::string_view key) {
  // A timeout of zero means the open does not wait for a writer; a suite that cannot be opened
  // gives nullopt, with no version to report.
  const auto suite = UserDefaults::open(kAppGroupSuite, store, std::chrono::milliseconds{0});
  if (!suite) return std::nullopt;
  auto fingerprint = suite->fingerprint(key);
  if (auto* failure = std::get_if<StoreFailure>(&fingerprint)) {
    // Only a busy store is reported as StoreBusy, so the host can look again later; any other
    // failure is reported as nullopt, the same as having nothing stored.
    if (failure->cause == StoreFailure::Cause::busy) return StoreBusy{};
    return std::nullopt;
  }
  return std::get<ValueFingerprint>(fingerprint);
}

// The store's lines of `desktop doctor`.
std::string storeReport(const DefaultsLocation& store) {
  std::string report = "store: " + storeName(store) + "\n";
  for (const DocumentOfWidget& document : kDocuments) {
    // The suite is opened again for each document with the default wait; a suite that cannot be
    // opened and a missing key both end up as "none stored".
    const auto suite = UserDefaults::open(kAppGroupSuite, store);
    const auto bytes = suite ? suite->dataForKey(document.key) : std::nullopt;
    // Each document gets one of three results: nothing stored, bytes that decode, or bytes that do
    // not decode. In both the first and last cases the widget shows its empty state.
    report += "document " + std::string(document.document) + ": " +
              (!bytes                     ? "none stored: the " + std::string(document.kind) + " shows its empty state"
               : document.decodes(*bytes) ? "decodes"
                                          : "does not decode (`olvero-widgets check " + std::string(document.document) +
                                                "` says why): the widget shows its empty state") +
              "\n";
  }
  return report;
}

// Prints what the module answered; a failure becomes the command's.
void finish(const DesktopAnswer& answer) {
  // Output is printed before the status is checked, so anything the module wrote is still shown
  // when it failed.
  std::cout << answer.out;
  // A nonzero status becomes a CommandError carrying the module's error text; on success,
  // non-empty error text is only a warning on standard error.
  if (answer.status != 0) throw CommandError(answer.err);
  if (!answer.err.empty()) std::cerr << "olvero-widgets: " << answer.err << '\n';
}

}  // namespace

// widgets, store and locale are captured by reference in the callbacks, so they must outlive every
// parse of `app`.
void addDesktopCommands(CLI::App& app, const std::vector<WidgetConfiguration>& widgets, const DefaultsLocation& store,
                        const LocaleChoice& locale) {
  struct Arguments {
    std::string now;
    std::string timeZone;
    std::string scheme = "system";
    bool json = false;
    std::string kind;
  };
  // The values live on the heap behind shared pointers because CLI11 writes parsed values through
  // references to these fields. The callbacks that hold the pointers keep them alive after this
  // function returns.
  auto arguments = std::make_shared<Arguments>();
  auto options = std::make_shared<DesktopHostOptions>();
  // Runs only inside a callback, after parsing has filled `arguments`. It rebuilds the same shared
  // options on every call and returns a reference to them.
  const auto hostOptions = [&widgets, &store, &locale, arguments, options]() -> const DesktopHostOptions& {
    options->widgets = &widgets;
    options->store = store;
    options->storeFile = store.databaseFor(kAppGroupSuite);
    // Maps a widget kind to its document key; a kind with no document has no stored version.
    options->storedVersion = [&store](const std::string& kind) -> StoreLook {
      const DocumentOfWidget* document = documentShownBy(kind);
      return document ? storedVersion(store, document->key) : std::nullopt;
    };
    // True only when the suite opens without waiting and reports itself busy.
    options->storeHeld = [&store] {
      const auto suite = UserDefaults::open(kAppGroupSuite, store, std::chrono::milliseconds{0});
      return suite && suite->isBusy();
    };
    // An empty --time-zone skips the check and leaves the host following the system's zone. A name
    // that useTimeZone rejects fails the command before the host starts.
    if (!arguments->timeZone.empty() && !useTimeZone(arguments->timeZone)) {
      throw CommandError("--time-zone: unknown time zone '" + arguments->timeZone + "'");
    }
    options->followsSystemZone = arguments->timeZone.empty();
    // The --now validator has already accepted this text, so it parses again here; without --now,
    // startAt is left as it was.
    if (!arguments->now.empty()) options->startAt = parseRfc3339(arguments->now);
    // Only "light" and "dark" are matched; everything else, which IsMember limits to "system",
    // selects SchemeChoice::system.
    options->scheme = arguments->scheme == "light"  ? SchemeChoice::light
                      : arguments->scheme == "dark" ? SchemeChoice::dark
                                                    : SchemeChoice::system;
    options->placementFile = placementFilePath();
    const Localization localization = locale.load(catalogFolders());
    options->localization = localization.table;
    // localization is captured by value, so the environment stays valid after hostOptions returns.
    options->environment = [localization](ColorScheme scheme, WidgetFamily family) {
      return localization.environment(scheme, family);
    };
    return *options;
  };

  CLI::App* desktop = app.add_subcommand(
      "desktop", "Show the placed widgets on the desktop and keep them current (in the foreground, one per session)");
  // At most one subcommand may follow `desktop`; with none, the desktop callback runs the host.
  desktop->require_subcommand(0, 1);
  desktop->add_option("--now", arguments->now, "Start the host's clock at this time, RFC 3339; it then runs on")
      ->check(CLI::Validator(
          [](const std::string& text) {
            // CLI11 treats an empty string as a pass and any other text as the error message.
            return parseRfc3339(text) ? std::string() : "'" + text + "' is not an RFC 3339 date-time";
          },
          "TIME"));
  desktop->add_option("--time-zone", arguments->timeZone, "The user's time zone, an IANA name (default: the system's)");
  desktop->add_option("--scheme", arguments->scheme, "light, dark or system (the desktop's setting, the default)")
      ->check(CLI::IsMember({"light", "dark", "system"}));
  desktop->callback([desktop, hostOptions] {
    // This callback also fires when a subcommand ran, so the host starts only for a bare
    // `desktop`.
    if (!desktop->get_subcommands().empty()) return;
    finish(desktopModule().runHost(hostOptions()));
  });

  CLI::App* status = desktop->add_subcommand("status", "Say what the running host shows (exit 1 when none runs)");
  status->add_flag("--json", arguments->json, "As JSON");
  // Needs only the control module, not the host options or the toolkit.
  status->callback([arguments] { finish(controlModule().status(arguments->json)); });

  CLI::App* doctor = desktop->add_subcommand("doctor", "Say what this session offers the host and what it does");
  // The store lines are printed first, then the module's own report.
  doctor->callback([hostOptions, &store] {
    std::cout << storeReport(store);
    finish(desktopModule().doctor(hostOptions()));
  });
  addArrangeCommands(*desktop, widgets);

  CLI::App* shellExtension = desktop->add_subcommand(
      "install-gnome-extension",
      "Enable the GNOME Shell extension that shows the widgets on GNOME (below windows, out of the switcher, "
      "placed in the work area) for this user");
  shellExtension->callback([] {
    // The installed extension is listed first, found from the executable's parent folder. It is
    // skipped when the executable's folder is unknown.
    std::vector<std::filesystem::path> shipped;
    if (const std::filesystem::path folder = executableFolder(); !folder.empty()) {
      shipped.push_back(folder.parent_path() / OLVERO_SHELL_EXTENSION_INSTALL_DIR);
    }
#ifdef OLVERO_SHELL_EXTENSION_BUILD_DIR
    // A build that defines this also offers its build-tree copy, after the installed one.
    shipped.emplace_back(OLVERO_SHELL_EXTENSION_BUILD_DIR);
#endif
    finish(controlModule().installShellExtension(shipped));
  });

  CLI::App* gallery = desktop->add_subcommand(
      "gallery", "Open the widget gallery: every widget in every size; choosing one puts it on the desktop");
  gallery->callback([hostOptions] { finish(desktopModule().gallery(hostOptions())); });

  // --kind accepts only the kinds of the configured widgets; leaving it empty means all of them.
  std::vector<std::string> kinds;
  kinds.reserve(widgets.size());
  for (const WidgetConfiguration& widget : widgets) kinds.push_back(widget.kind);
  CLI::App* reload = app.add_subcommand("reload", "Ask the running desktop host to reload timelines");
  reload->add_option("--kind", arguments->kind, "Only the widgets of this kind (default: all)")
      ->check(CLI::IsMember(kinds));
  reload->callback([arguments] {
    // With no host holding the lock, the command succeeds without loading the control module.
    if (!desktopHostMayRun()) return;
    finish(controlModule().reload(arguments->kind));
  });
}

void reloadDesktopHostAfterWriting(const std::string& document) {
  // The lock check is cheap and loads no module, so writing stays fast when no host runs.
  if (!desktopHostMayRun()) return;
  // The document is stored whatever happens here: a host that cannot be told still sees the
  // store change, so a failure is a note, not the command's failure.
  try {
    // Reloads every widget kind that shows this document; a name not in kDocuments matches
    // nothing.
    for (const DocumentOfWidget& shown : kDocuments) {
      if (shown.document != document) continue;
      const DesktopAnswer answer = controlModule().reload(std::string(shown.kind));
      if (answer.status != 0) std::cerr << "olvero-widgets: note: " << answer.err << '\n';
    }
  } catch (const CommandError& error) {
    std::cerr << "olvero-widgets: note: the document is stored, but the desktop host was not told: " << error.what()
              << '\n';
  }
}

}  // namespace olvero
