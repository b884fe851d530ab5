/*
 * Tests `widgetLinkAction`, which turns a widget link and an optional configured command into
 * opening the calendar application, running the command, or refusing with a reason. Only the exact
 * text of the reminders link opens anything.
 */
#include <gtest/gtest.h>

#include "tasks/WidgetLinkAction.h"

namespace olvero {
namespace {

TEST(WidgetLinkAction, OnlyTheWholeRemindersLinkOpensAnything) {
  const std::string unknown = "not a link of the widgets (only olvero://widget/reminders opens an application)";
  struct Case {
    const char* url;
    std::optional<std::string> command;
    WidgetLinkAction expected;
  };
  // A command of only spaces counts as no command. A command is kept whole as one string. The
  // suggestions link has a refusal of its own. A trailing slash, a query, a shorter path, an
  // upper-case scheme, shell text and an empty string all get the generic refusal.
  const Case cases[] = {
      {"olvero://widget/reminders", std::nullopt, OpenCalendarApplication{}},
      {"olvero://widget/reminders", "  ", OpenCalendarApplication{}},
      {"olvero://widget/reminders", "gnome-todo --x", RunCommand{"gnome-todo --x"}},
      {"olvero://widget/suggestions", "gnome-todo",
       RefuseLink{"the suggestions link opens the companion application, which this system does not have"}},
      {"olvero://widget/reminders/", "gnome-todo", RefuseLink{unknown}},
      {"olvero://widget/reminders?x=1", "gnome-todo", RefuseLink{unknown}},
      {"olvero://widget/remind", "gnome-todo", RefuseLink{unknown}},
      {"OLVERO://widget/reminders", "gnome-todo", RefuseLink{unknown}},
      {"rm -rf ~", "gnome-todo", RefuseLink{unknown}},
      {"", std::nullopt, RefuseLink{unknown}},
  };
  for (const Case& c : cases) EXPECT_EQ(widgetLinkAction(c.url, c.command), c.expected) << c.url;
}

}  // namespace
}  // namespace olvero
