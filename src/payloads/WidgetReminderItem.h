#pragma once

#include <optional>
#include <string>

namespace olvero {

// One reminder, identified by its `id` text.
struct WidgetReminderItem {
  std::string id{};
  std::string title{};
  std::optional<std::string> memoryText{};
  std::optional<std::string> memoryColor{};
  std::optional<std::string> reminderTime{};  // a display text ("9:00 AM"), never parsed
  bool isCompleted = false;

  bool operator==(const WidgetReminderItem&) const = default;
};

}  // namespace olvero
