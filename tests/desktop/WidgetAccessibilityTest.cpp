/*
 * Checks what the widget code tells assistive technology about a widget: a name built from its
 * display name and a localized count of its list, the action a click performs, and a description
 * made of the visible texts. Entries come from each widget's own placeholder, trimmed the way a
 * provider would send them, and are rendered to a view. The view and the entry JSON are then
 * passed together with a localization table.
 */
#include <gtest/gtest.h>

#include "desktop/WidgetAccessibility.h"
#include "extension/OlveroWidgetsBundle.h"
#include "platform/views/ViewBuilder.h"

namespace olvero {
namespace {

// Expects the kind to be in the list, and returns the found configuration by reference into
// widgets.
const WidgetConfiguration& widgetOfKind(const std::vector<WidgetConfiguration>& widgets, std::string_view kind) {
  return *std::find_if(widgets.begin(), widgets.end(), [&](const WidgetConfiguration& w) { return w.kind == kind; });
}

// The widget's placeholder entry with its list cut to `items` and `total` in all: an entry as a
// provider makes one.
nlohmann::ordered_json entryWith(const WidgetConfiguration& widget, std::size_t items, std::int64_t total) {
  // Every top-level array in the encoded placeholder is cut to its first items elements, so items
  // must not exceed any array's length. total and isPlaceholder are then set as a real entry would
  // have them.
  nlohmann::ordered_json json = widget.encodeEntry(widget.placeholder(TimelineProviderContext{}));
  for (auto& [name, value] : json.items()) {
    if (value.is_array()) value.erase(value.begin() + static_cast<std::ptrdiff_t>(items), value.end());
  }
  json["total"] = total;
  json["isPlaceholder"] = false;
  return json;
}

TEST(WidgetAccessibilityTest, NamesTheWidgetWhatShowsAndWhatAClickDoes) {
  const std::vector<WidgetConfiguration> widgets = OlveroWidgetsBundle{}.body();
  // Holds only the strings these cases need; with the empty table the English texts come through
  // unchanged.
  const LocalizationTable german{
      .formats = {{"Reminders", "Erinnerungen"}, {"Open reminders", "Erinnerungen öffnen"}},
      .pluralFormats = {{"%lld of %lld open", {"%lld von %lld offen", "%lld von %lld offen"}}}};
  struct Case {
    std::string_view kind;
    WidgetFamily family;
    std::size_t items;
    std::int64_t total;
    const LocalizationTable* table;
    std::string name;
    std::string action;
  };
  const LocalizationTable none;
  // Worked example: 3 of 7 reminders fills the plural format %lld of %lld open with 3 and 7, and
  // appends it to the display name after a comma. The German table replaces both the name and the
  // count text.
  const std::vector<Case> cases = {
      {"RemindersWidget", WidgetFamily::systemMedium, 3, 7, &none, "Reminders, 3 of 7 open", "Open reminders"},
      {"RemindersWidget", WidgetFamily::systemMedium, 3, 7, &german, "Erinnerungen, 3 von 7 offen",
       "Erinnerungen öffnen"},
      {"SuggestionsWidget", WidgetFamily::systemMedium, 3, 5, &none, "Suggestions, 3 of 5", "Open suggestions"},
      // Nothing to count: the name is the widget's alone, and its texts say it is empty.
      {"RemindersWidget", WidgetFamily::systemSmall, 0, 0, &none, "Reminders", "Open reminders"},
      {"SuggestionsWidget", WidgetFamily::systemLarge, 0, 0, &none, "Suggestions", "Open suggestions"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + std::string(toString(c.family)) + " " + std::to_string(c.items));
    const WidgetConfiguration& widget = widgetOfKind(widgets, c.kind);
    const nlohmann::ordered_json json = entryWith(widget, c.items, c.total);
    // The JSON is decoded back through the widget's own decoder, so the view shows exactly the
    // trimmed entry; value() expects decoding to succeed.
    const View view = widget.content(widget.decodeEntry(json.dump()).value(), {.widgetFamily = c.family});
    const WidgetAccessibility said = widgetAccessibility(widget.displayName, view, json, *c.table);
    EXPECT_EQ(said.name, c.name);
    EXPECT_EQ(said.action, c.action);
  }
}

TEST(WidgetAccessibilityTest, DescriptionIsTheVisibleTextsInReadingOrder) {
  const std::vector<WidgetConfiguration> widgets = OlveroWidgetsBundle{}.body();
  const WidgetConfiguration& reminders = widgetOfKind(widgets, "RemindersWidget");
  const nlohmann::ordered_json json = entryWith(reminders, 2, 4);
  const View view =
      reminders.content(reminders.decodeEntry(json.dump()).value(), {.widgetFamily = WidgetFamily::systemMedium});
  const WidgetAccessibility said = widgetAccessibility(reminders.displayName, view, json, LocalizationTable{});
  // The texts are joined with commas in the order the view lays them out.
  EXPECT_EQ(said.description, "Reminders, Today, Check emails, 9:00 AM, Team standup, 10:00 AM, +1 more");

  // Containers in order, a hidden text left out, verbatim texts as they are, keys looked up.
  const LocalizationTable french{.formats = {{"Today", "Aujourd'hui"}},
                                 .pluralFormats = {{"+%lld more", {"+%lld autre", "+%lld autres"}}}};
  // The key +%lld more with the value 2 is looked up as a plural, and for 2 the French table gives
  // its second form, +2 autres.
  LocalizedStringKey::StringInterpolation more(6, 1);
  more.appendLiteral("+");
  more.appendInterpolation(2, "%lld");
  more.appendLiteral(" more");
  // Texts made from a std::string are taken verbatim, as with 9:00, while LocalizedStringKey texts
  // go through the table; the text at opacity 0 is dropped.
  const View tree = VStack({}, {HStack({}, {Text(LocalizedStringKey("Today")), Text(std::string("9:00"))}),
                                Text(std::string("hidden")).opacity(0), Text(std::string("Buy milk")),
                                Text(LocalizedStringKey(std::move(more)))});
  EXPECT_EQ(visibleTexts(tree, french), (std::vector<std::string>{"Aujourd'hui", "9:00", "Buy milk", "+2 autres"}));
}

}  // namespace
}  // namespace olvero
