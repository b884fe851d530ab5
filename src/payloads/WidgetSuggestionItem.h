#pragma once

#include <optional>
#include <string>

namespace olvero {

// One suggested action, identified by its `id` text.
struct WidgetSuggestionItem {
  std::string id{};
  std::optional<std::string> memoryText{};
  std::optional<std::string> memoryColor{};  // hexadecimal colour text
  std::optional<std::string> actionLabel{};
  std::optional<std::string> actionDisplayText{};
  std::optional<std::string> actionColor{};  // hexadecimal colour text
  std::string status{};                      // the widget shows "active" ones

  bool operator==(const WidgetSuggestionItem&) const = default;
};

}  // namespace olvero
