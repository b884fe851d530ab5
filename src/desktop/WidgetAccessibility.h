#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/views/LocalizationTable.h"
#include "platform/views/LocalizedStringKey.h"
#include "platform/views/View.h"

namespace olvero {

// What a screen reader is told about a widget window: its name (the widget and how much of its
// content shows, "Reminders, 3 of 7 open"), its visible texts in reading order, and what a
// click does ("Open reminders").
struct WidgetAccessibility {
  std::string name;
  std::string description;
  std::string action;

  bool operator==(const WidgetAccessibility&) const = default;
};

// The keys those texts are made of, with their arguments: the widget's display name, the count
// of what shows out of the entry's `total` (absent when there is nothing to count), and the
// action named after the deep link's purpose (absent when the view has no link, or a link of
// a purpose this host has no words for).
struct WidgetAccessibilityKeys {
  LocalizedStringKey displayName;
  std::optional<LocalizedStringKey> count = {};
  std::optional<LocalizedStringKey> action = {};
};

WidgetAccessibilityKeys widgetAccessibilityKeys(std::string_view displayName, const View& view,
                                                const nlohmann::ordered_json& entry);

// The texts for `view`, drawn from `entry` (its encoded form), in the language of `table`.
WidgetAccessibility widgetAccessibility(std::string_view displayName, const View& view,
                                        const nlohmann::ordered_json& entry, const LocalizationTable& table);

// Every text `view` shows, as shown (keys looked up in `table`), in reading order: children in
// order, a container background after the view it is behind. Texts made invisible are left out.
std::vector<std::string> visibleTexts(const View& view, const LocalizationTable& table);

}  // namespace olvero
