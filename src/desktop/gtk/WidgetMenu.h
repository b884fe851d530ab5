#pragma once

#include <gtk/gtk.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "platform/family/WidgetFamily.h"
#include "platform/views/LocalizationTable.h"

namespace olvero {

// The menu of a widget on the desktop, opened by the secondary button: its sizes (the current
// one checked, only those the widget comes in), "Remove Widget" and "Add Widgets…". Each edits
// desktop.ini, which the host follows; "Add Widgets…" asks the host to open the gallery. GTK's menu gives the
// keyboard its arrows, Return and Escape.
struct WidgetMenuTarget {
  std::string name;  // the placement's group in desktop.ini
  WidgetFamily family = WidgetFamily::systemMedium;
  std::span<const WidgetFamily> supported;
  std::optional<std::filesystem::path> placementFile;
  const LocalizationTable* localization = nullptr;  // the labels' language; none: as written
  std::function<void()> addWidgets;                 // opens the gallery
};

void showWidgetMenu(GtkWidget* window, const GdkEvent* event, const WidgetMenuTarget& target);

}  // namespace olvero
