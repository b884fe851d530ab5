/*
 * Maps a tapped link to an action by exact comparison. The reminders link runs the [open] command
 * when it has a non-blank character, else the calendar application. Every other link is refused
 * with a reason.
 */
#include "tasks/WidgetLinkAction.h"

namespace olvero {

WidgetLinkAction widgetLinkAction(std::string_view url, const std::optional<std::string>& remindersCommand) {
  if (url == kRemindersLink) {
    // A command of only spaces and tabs counts as none.
    if (remindersCommand && remindersCommand->find_first_not_of(" \t") != std::string::npos) {
      return RunCommand{*remindersCommand};
    }
    return OpenCalendarApplication{};
  }
  if (url == kSuggestionsLink) {
    return RefuseLink{"the suggestions link opens the companion application, which this system does not have"};
  }
  return RefuseLink{"not a link of the widgets (only " + std::string(kRemindersLink) + " opens an application)"};
}

}  // namespace olvero
