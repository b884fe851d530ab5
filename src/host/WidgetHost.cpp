#include <fcntl.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstring>
#include <iostream>

#include "host/CheckedOutput.h"
#include "host/CommandError.h"
#include "host/DesktopCommands.h"
#include "host/DocumentCommands.h"
#include "host/Localization.h"
#include "host/RenderCommands.h"
#include "host/RequestCommands.h"
#include "host/StoreCommands.h"
#include "host/SyncCommands.h"
#include "host/TerminalText.h"
#include "host/ViewCommands.h"
#include "payloads/AppGroupSuite.h"
#include "platform/widgets/WidgetBundle.h"
#include "platform/widgets/WidgetContractError.h"

namespace olvero {
namespace {

constexpr int kFailure = 1;
constexpr int kUsageError = 2;
constexpr const char* kToolName = "olvero-widgets: ";

// A standard stream the tool was started without gets /dev/null opened for reading in its
// place. Otherwise the next file opened (the store's database) would take its number, and the
// output meant for the stream would land in it; this way writing to it fails, and is reported.
void occupyClosedStandardStreams() {
  for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (::fcntl(stream, F_GETFD) != -1 || errno != EBADF) continue;
    const int placeholder = ::open("/dev/null", O_RDONLY);
    if (placeholder != stream && placeholder >= 0) ::close(placeholder);
  }
}

int fail(int status, const std::string& message) {
  std::cerr << kToolName << escapedForTerminal(message) << '\n';
  return status;
}

// The help's word on --store: where the store is when the option is not given.
std::string storeHelp(const DefaultsLocation& location) {
  const auto file = location.databaseFor(kAppGroupSuite);
  const std::string where = file ? escapedForTerminal(file->string())
                                 : std::string("none, as neither XDG_DATA_HOME nor HOME names an absolute folder");
  return "The shared suite's database file (default: " + where +
         ", from $XDG_DATA_HOME/<suite>/defaults.sqlite or ~/.local/share/<suite>/defaults.sqlite)";
}

}  // namespace

int runWidgetHost(const std::vector<WidgetConfiguration>& widgets, int argc, char** argv) {
  occupyClosedStandardStreams();
  // Everything is printed through std::cout; at the end it is flushed and checked, so that a
  // full disk or a closed stream is a failure rather than a success with nothing printed.
  CheckedOutput output(std::cout);
  CLI::App app{"Serves the extension's widgets: answers timeline requests and reads and writes the shared store.",
               "olvero-widgets"};
  app.require_subcommand(1);
  app.set_help_all_flag("--help-all", "Print the help of every command");
  app.set_version_flag("--version", std::string("olvero-widgets ") + OLVERO_VERSION);

  // A global option may stand before or after the command.
  app.fallthrough();
  DefaultsLocation store = DefaultsLocation::fromEnvironment();
  app.add_option_function<std::string>(
         "--store", [&store](const std::string& file) { store = DefaultsLocation::atFile(file); }, storeHelp(store))
      ->type_name("FILE")
      ->check(CLI::Validator(
          [](const std::string& file) {
            return file.empty() ? std::string("an empty path names no file") : std::string();
          },
          ""));

  LocaleChoice locale = LocaleChoice::fromEnvironment();
  addLocaleOption(app, locale);

  addViewCommands(app, widgets, store, locale);
  addRenderCommands(app, widgets, store, locale);
  addRequestCommands(app, widgets, store);
  addStoreCommands(app, store);
  addDocumentCommands(app, store);
  addDesktopCommands(app, widgets, store, locale);
  addSyncCommands(app, store, locale);

  int status = 0;
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    status = app.exit(help);
  } catch (const CLI::CallForAllHelp& help) {
    status = app.exit(help);
  } catch (const CLI::CallForVersion& version) {
    status = app.exit(version);
  } catch (const CLI::ParseError& error) {
    return fail(kUsageError, error.what());
  } catch (const CommandError& error) {
    return fail(kFailure, error.what());
  } catch (const WidgetContractError& error) {
    // The extension's fault, not the user's; the message names the widget.
    return fail(kFailure, error.what());
  }
  if (const int error = output.finish(); error != 0) {
    return fail(kFailure, std::string("cannot write the output: ") + std::strerror(error));
  }
  return status;
}

}  // namespace olvero
