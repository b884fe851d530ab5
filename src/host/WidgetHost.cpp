#include <CLI/CLI.hpp>
#include <iostream>

#include "host/CommandError.h"
#include "host/DesktopCommands.h"
#include "host/DocumentCommands.h"
#include "host/Localization.h"
#include "host/RenderCommands.h"
#include "host/RequestCommands.h"
#include "host/StoreCommands.h"
#include "host/ViewCommands.h"
#include "platform/widgets/WidgetBundle.h"
#include "platform/widgets/WidgetContractError.h"

// The build passes the project's version; the default serves a build that does not.
#ifndef OLVERO_VERSION
#define OLVERO_VERSION "0.0.0"
#endif

namespace olvero {
namespace {

constexpr int kFailure = 1;
constexpr int kUsageError = 2;

}  // namespace

int runWidgetHost(const std::vector<WidgetConfiguration>& widgets, int argc, char** argv) {
  CLI::App app{"Serves the extension's widgets: answers timeline requests and reads and writes the shared store.",
               "olvero-widgets"};
  app.require_subcommand(1);
  app.set_help_all_flag("--help-all", "Print the help of every command");
  app.set_version_flag("--version", std::string("olvero-widgets ") + OLVERO_VERSION);

  // A global option may stand before or after the command.
  app.fallthrough();
  DefaultsLocation store = DefaultsLocation::fromEnvironment();
  app.add_option_function<std::string>(
      "--store", [&store](const std::string& file) { store = DefaultsLocation::atFile(file); },
      "The shared suite's database file (default: $XDG_DATA_HOME/<suite>/defaults.sqlite)");

  LocaleChoice locale = LocaleChoice::fromEnvironment();
  addLocaleOption(app, locale);

  addViewCommands(app, widgets, store, locale);
  addRenderCommands(app, widgets, store, locale);
  addRequestCommands(app, widgets, store);
  addStoreCommands(app, store);
  addDocumentCommands(app, store);
  addDesktopCommands(app, widgets, store, locale);

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    return app.exit(help);
  } catch (const CLI::CallForAllHelp& help) {
    return app.exit(help);
  } catch (const CLI::CallForVersion& version) {
    return app.exit(version);
  } catch (const CLI::ParseError& error) {
    std::cerr << "olvero-widgets: " << error.what() << '\n';
    return kUsageError;
  } catch (const CommandError& error) {
    std::cerr << "olvero-widgets: " << error.what() << '\n';
    return kFailure;
  } catch (const WidgetContractError& error) {
    // The extension's fault, not the user's; the message names the widget.
    std::cerr << "olvero-widgets: " << error.what() << '\n';
    return kFailure;
  }
  return 0;
}

}  // namespace olvero
