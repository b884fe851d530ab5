/*
 * Checks two decisions of the shown-widget code. The first is which already shown widget window
 * each newly read placement continues: by default only one with the same name, kind and family,
 * and each shown widget at most once. The second is, from each widget's times, what work is due at
 * a given moment and when the host must next wake. For that, timeline entries, reload dates and
 * wanted requests are compared to pick the due work and the earliest wake.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/ShownWidgets.h"

namespace olvero {
namespace {

using namespace std::chrono_literals;

// Builds a widget on HDMI-1 at (x, 0) with a zero-size frame; only name, kind, family and x vary
// between cases.
PlacedWidget widget(std::string name, std::string kind, WidgetFamily family = WidgetFamily::systemMedium,
                    double x = 0) {
  return {.name = std::move(name),
          .kind = std::move(kind),
          .family = family,
          .monitor = "HDMI-1",
          .position = {x, 0},
          .frame = {{x, 0}, {0, 0}}};
}

TEST(ShownWidgetsTest, ANewPlacementContinuesTheWidgetsOfTheSameNameKindAndSize) {
  const PlacedWidget reminders = widget("reminders", "RemindersWidget");
  const PlacedWidget suggestions = widget("suggestions", "SuggestionsWidget");
  struct Case {
    const char* name;
    std::vector<PlacedWidget> shown;
    std::vector<PlacedWidget> placed;
    // One result per placed widget: the index in shown of the widget it continues, or none when it
    // needs a new window.
    std::vector<std::optional<std::size_t>> expected;
  };
  // In the last row the two shown reminders are taken in order by the first two placed ones. The
  // third has none left and gets a new window.
  const std::vector<Case> cases = {
      {"nothing shown yet", {}, {reminders, suggestions}, {std::nullopt, std::nullopt}},
      {"the same, in another order", {reminders, suggestions}, {suggestions, reminders}, {1, 0}},
      {"moved: only the place differs",
       {reminders},
       {widget("reminders", "RemindersWidget", WidgetFamily::systemMedium, 400)},
       {0}},
      {"resized: another window",
       {reminders},
       {widget("reminders", "RemindersWidget", WidgetFamily::systemSmall)},
       {std::nullopt}},
      {"renamed: another widget", {reminders}, {widget("reminders-2", "RemindersWidget")}, {std::nullopt}},
      {"another kind under the name", {reminders}, {widget("reminders", "SuggestionsWidget")}, {std::nullopt}},
      {"removed: not continued", {reminders, suggestions}, {suggestions}, {1}},
      {"two of one name continue one each",
       {reminders, reminders},
       {reminders, reminders, reminders},
       {0, 1, std::nullopt}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(continuedWidgets(c.shown, c.placed), c.expected) << c.name;
  }
  // Where the compositor places windows itself, another size keeps the window.
  const std::vector<PlacedWidget> small = {widget("reminders", "RemindersWidget", WidgetFamily::systemSmall)};
  EXPECT_EQ(continuedWidgets(std::vector{reminders}, small, SizeChange::sameWindow),
            (std::vector<std::optional<std::size_t>>{0}));
  // Even with sameWindow, a different name still makes a new window; only the family stops
  // counting.
  EXPECT_EQ(continuedWidgets(std::vector{reminders}, std::vector{widget("reminders-2", "RemindersWidget")},
                             SizeChange::sameWindow),
            (std::vector<std::optional<std::size_t>>{std::nullopt}));
}

TEST(ShownWidgetsTest, WhatIsDueAndWhenTheHostWakesNext) {
  const Date t0 = *parseRfc3339("2026-03-10T10:00:00Z");
  // schedule shows entry 0, with the next entry due 10 minutes on and a reload due at 30 minutes.
  // lastEntry has no next entry, so only its reload date remains.
  const TimelineSchedule schedule{.entryIndex = 0, .nextEntryDate = t0 + 10min, .nextReloadDate = t0 + 30min};
  const TimelineSchedule lastEntry{.entryIndex = 1, .nextEntryDate = std::nullopt, .nextReloadDate = t0 + 30min};
  using Kind = DueWork::Kind;
  struct Case {
    const char* name;
    WidgetTimes times;
    Date at;
    DueWork due;
    std::optional<Date> wake;
  };
  // Each WidgetTimes is built from a wanted request date, its reason and an optional schedule.
  // Worked example: at t0 + 30 minutes the reload date has come, so a request with reason policy
  // is due. The wake still stays t0 + 10 minutes, because nextWakeUp takes no time and returns the
  // earliest of a widget's dates. A wanted request at t0 + 2 minutes beats the reload and keeps
  // its own reason.
  const std::vector<Case> cases = {
      {"no timeline, nothing wanted", {}, t0, {}, std::nullopt},
      {"no timeline, a request wanted later", {t0 + 1s, ReloadReason::store, std::nullopt}, t0, {}, t0 + 1s},
      {"a wanted request comes due",
       {t0, ReloadReason::store, std::nullopt},
       t0,
       {Kind::request, ReloadReason::store},
       t0},
      {"before the next entry", {std::nullopt, ReloadReason::request, schedule}, t0 + 5min, {}, t0 + 10min},
      {"the next entry's date",
       {std::nullopt, ReloadReason::request, schedule},
       t0 + 10min,
       {Kind::nextEntry},
       t0 + 10min},
      {"the reload date, past the next entry",
       {std::nullopt, ReloadReason::request, schedule},
       t0 + 30min,
       {Kind::request, ReloadReason::policy},
       t0 + 10min},
      {"the last entry: the reload date next", {std::nullopt, ReloadReason::request, lastEntry}, t0, {}, t0 + 30min},
      {"a wanted request before the reload date wins",
       {t0 + 2min, ReloadReason::request, schedule},
       t0 + 30min,
       {Kind::request, ReloadReason::request},
       t0 + 2min},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(workDueAt(c.times, c.at), c.due) << c.name;
    EXPECT_EQ(nextWakeUp(std::vector{c.times}), c.wake) << c.name;
  }
  // Of several widgets, the earliest.
  EXPECT_EQ(nextWakeUp(std::vector<WidgetTimes>{
                {std::nullopt, ReloadReason::request, lastEntry}, {t0 + 3min, ReloadReason::store, std::nullopt}, {}}),
            t0 + 3min);
}

}  // namespace
}  // namespace olvero
