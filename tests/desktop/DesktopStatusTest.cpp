/*
 * Checks the status report the desktop host gives for its widgets. desktopStatusJson turns
 * WidgetStatus records and a memory figure into an ordered JSON value, desktopStatusDocument
 * serialises it, and desktopStatusText renders it as text for people. The tests pin the exact key
 * order and the nulls written for unset fields. They also check how names holding invalid UTF-8 or
 * control bytes come out in both forms, and how entryItemCount counts an entry's items.
 */
#include <gtest/gtest.h>

#include <vector>

#include "desktop/DesktopStatus.h"

namespace olvero {
namespace {

// The fully set widget beside one left mostly at defaults shows the fallbacks: unset dates become
// null, the work area is all zeros, scale is 1 and scheme is light, and an unset family prints as
// medium.
TEST(DesktopStatusTest, PrintsTheDocumentScriptsReadWithNullForWhatIsNotKnown) {
  WidgetStatus shown;
  shown.name = "reminders";
  shown.kind = "RemindersWidget";
  shown.monitor = "HDMI-1";
  shown.x = 892;
  shown.y = 24.5;
  shown.workArea = {{0, 27}, {1920, 1053}};
  shown.scale = 2;
  shown.scheme = ColorScheme::dark;
  shown.entryDate = *parseRfc3339("2026-03-29T21:40:00Z");
  shown.itemCount = 3;
  shown.nextReloadDate = *parseRfc3339("2026-03-29T22:00:00Z");
  shown.lastReload = WidgetStatus::Reload{ReloadReason::store, *parseRfc3339("2026-03-29T21:40:00Z")};
  shown.lastDraw = WidgetStatus::Draw{*parseRfc3339("2026-03-29T21:40:00.25Z"), 1.5};
  shown.draws = 4;
  shown.timelineRequests = 2;
  shown.window = "/app/olvero/Widgets/Desktop/window/1";
  WidgetStatus waiting;
  waiting.name = "ideas";
  waiting.kind = "SuggestionsWidget";
  waiting.family = WidgetFamily::systemSmall;
  waiting.monitor = "eDP-1";
  // Though x is set, the expected document prints null for x and y because this widget is not
  // placed.
  waiting.x = 40;
  waiting.placed = false;  // a plain window: where the compositor put it
  EXPECT_EQ(
      desktopStatusJson(std::vector{shown, waiting}, 21'000'000).dump(),
      R"({"widgets":[{"name":"reminders","kind":"RemindersWidget","family":"medium","monitor":"HDMI-1",)"
      R"("x":892,"y":24.5,"placed":true,"window":"/app/olvero/Widgets/Desktop/window/1",)"
      R"("workArea":{"x":0,"y":27,"width":1920,"height":1053},"scale":2,)"
      R"("scheme":"dark","entryDate":"2026-03-29T21:40:00Z","itemCount":3,)"
      R"("nextEntryDate":null,"nextReloadDate":"2026-03-29T22:00:00Z",)"
      R"("lastReload":{"reason":"store","at":"2026-03-29T21:40:00Z"},)"
      R"("lastDraw":{"at":"2026-03-29T21:40:00.25Z","milliseconds":1.5},"draws":4,"timelineRequests":2},)"
      R"({"name":"ideas","kind":"SuggestionsWidget","family":"small","monitor":"eDP-1","x":null,"y":null,)"
      R"("placed":false,"workArea":{"x":0,"y":0,"width":0,"height":0},"scale":1,"scheme":"light","entryDate":null,)"
      R"("itemCount":0,"nextEntryDate":null,)"
      R"("nextReloadDate":null,"lastReload":null,"lastDraw":null,"draws":0,"timelineRequests":0}],)"
      R"("memoryBytes":21000000})");
  // The text form is built from the JSON value, not from the records, and writes the work area as
  // width x height at (x, y).
  const std::string text = desktopStatusText(desktopStatusJson(std::vector{shown}, 0));
  EXPECT_NE(text.find("\n  kept inside its monitor's work area: 1920 x 1053 at (0, 27)\n"), std::string::npos) << text;
}

// Names come from a hand-edited desktop.ini and from the monitors: neither is known to be UTF-8
// or free of control characters, and neither may stop the host from answering.
TEST(DesktopStatusTest, NamesThatAreNotUtf8OrHoldControlCharactersAreReplacedOrEscaped) {
  WidgetStatus odd;
  odd.name =
      "rem\xff"
      "ders";
  odd.kind = "RemindersWidget";
  odd.monitor = "HDMI\x1b[31m-1";
  const auto status = desktopStatusJson(std::vector{odd}, 0);
  const std::string document = desktopStatusDocument(status);
  EXPECT_NE(document.find("\"name\":\"rem\xEF\xBF\xBD"
                          "ders\""),
            std::string::npos)
      << document;
  EXPECT_NE(document.find(R"("monitor":"HDMI\u001b[31m-1")"), std::string::npos) << document;
  // The document made with a second argument of 2 must parse back to the same value as the default
  // one.
  EXPECT_EQ(nlohmann::ordered_json::parse(desktopStatusDocument(status, 2)), nlohmann::ordered_json::parse(document));
  const std::string text = desktopStatusText(status);
  // The text form escapes instead of replacing, so 0xFF and the escape byte show as \xFF and \x1B;
  // only the part before the position is compared.
  EXPECT_EQ(text.substr(0, text.find(" at (")), "rem\\xFFders: RemindersWidget, medium, on HDMI\\x1B[31m-1");
}

TEST(DesktopStatusTest, CountsTheItemsOfAnEntryFromItsLists) {
  // Only the lists count: two reminders give 2 although total says 7, an empty suggestions list
  // gives 0, and an array instead of an object also gives 0.
  EXPECT_EQ(entryItemCount(nlohmann::ordered_json::parse(
                R"({"date":"x","reminders":[{"id":"a"},{"id":"b"}],"total":7,"isPlaceholder":false})")),
            2u);
  EXPECT_EQ(entryItemCount(nlohmann::ordered_json::parse(R"({"date":"x","suggestions":[],"total":0})")), 0u);
  EXPECT_EQ(entryItemCount(nlohmann::ordered_json::array()), 0u);
}

}  // namespace
}  // namespace olvero
