/*
 * Carries out a tap on a widget link: openWidgetLink reads sources.ini only for the reminders
 * link, lets widgetLinkAction choose between running a command, opening the text/calendar default
 * and refusing, and turns each outcome into an empty string once started or a sentence saying why
 * not.
 */
#include "tasks/sync/OpenLink.h"

#include <gio/gio.h>

#include "tasks/SourcesFile.h"
#include "tasks/WidgetLinkAction.h"
#include "tasks/sync/GErrorMessage.h"

namespace olvero {
namespace {

std::string run(const RunCommand& run, const std::string& where) {
  GError* error = nullptr;
  gint argc = 0;
  gchar** argv = nullptr;
  // A command that does not split into shell words is reported against the sources file that holds
  // it.
  if (!g_shell_parse_argv(run.command.c_str(), &argc, &argv, &error)) {
    return where + " [open] reminders: " + takeErrorMessage(error);
  }
  // Started without waiting, searching PATH for argv[0]; that name is copied before argv is freed
  // so the error can use it.
  const bool started = g_spawn_async(nullptr, argv, nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr, &error);
  const std::string program = argv[0];
  g_strfreev(argv);
  return started ? std::string() : "cannot run '" + program + "': " + takeErrorMessage(error);
}

std::string openCalendarApplication(const std::string& where) {
  GAppInfo* application = g_app_info_get_default_for_type("text/calendar", FALSE);
  if (application == nullptr) {
    return "no application opens text/calendar: set [open] reminders=COMMAND in " + where;
  }
  GError* error = nullptr;
  const bool started = g_app_info_launch(application, nullptr, nullptr, &error);
  const std::string name = g_app_info_get_name(application);
  g_object_unref(application);
  return started ? std::string() : "cannot start " + name + ": " + takeErrorMessage(error);
}

}  // namespace

std::string openWidgetLink(const std::string& url, const std::optional<std::filesystem::path>& sourcesFile) {
  // Messages name plain sources.ini when no file path was given.
  const std::string where = sourcesFile ? sourcesFile->string() : std::string("sources.ini");
  std::optional<std::string> command;
  // sources.ini is read for the one link that uses it: a bad file does not change what the
  // others say.
  if (url == kRemindersLink) {
    const LoadedSources loaded = loadSourcesFile(sourcesFile, false);
    // For the reminders link, a missing or broken file ends the tap here with the loader's error.
    if (!loaded.config) return loaded.error;
    command = loaded.config->openReminders;
  }
  const WidgetLinkAction action = widgetLinkAction(url, command);
  if (const auto* runCommand = std::get_if<RunCommand>(&action)) return run(*runCommand, where);
  if (std::holds_alternative<OpenCalendarApplication>(action)) return openCalendarApplication(where);
  return std::get<RefuseLink>(action).message;
}

}  // namespace olvero
