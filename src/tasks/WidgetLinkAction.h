#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace olvero {

// What a tap on a widget opens on Linux. The link is matched whole: only the reminders link
// opens anything (the user's task application); every other text, a longer or shorter one
// included, is refused with a sentence and never run.
struct RunCommand {
  std::string command;  // sources.ini [open] reminders=, split into words without a shell
  bool operator==(const RunCommand&) const = default;
};
struct OpenCalendarApplication {  // the desktop's default application for text/calendar
  bool operator==(const OpenCalendarApplication&) const = default;
};
struct RefuseLink {
  std::string message;
  bool operator==(const RefuseLink&) const = default;
};
using WidgetLinkAction = std::variant<RunCommand, OpenCalendarApplication, RefuseLink>;

inline constexpr std::string_view kRemindersLink = "olvero://widget/reminders";
inline constexpr std::string_view kSuggestionsLink = "olvero://widget/suggestions";

WidgetLinkAction widgetLinkAction(std::string_view url, const std::optional<std::string>& remindersCommand);

}  // namespace olvero
