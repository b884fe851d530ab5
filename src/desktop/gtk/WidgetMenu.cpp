/*
 * Builds the popup menu of one placed widget: a radio item for each supported size, then a
 * separator, "Remove Widget" and "Add Widgets…". Each size or remove item carries a heap
 * MenuAction, freed by its signal's destroy notify. Activating such an item runs `apply`, which
 * edits the placement file through editPlacements, either setting the group's family or removing
 * the placement. The menu destroys itself on an idle after it deactivates, which frees the actions
 * together with their items.
 */
#include "desktop/gtk/WidgetMenu.h"

#include <iostream>
#include <vector>

#include "desktop/CallbackEdge.h"
#include "desktop/DesktopTexts.h"
#include "desktop/PlacementEdits.h"

namespace olvero {
namespace {

// What one menu item does, kept with the item until it goes.
struct MenuAction {
  // The placement's group in the placement file.
  std::string name;
  // Without a file, `apply` does nothing.
  std::optional<std::filesystem::path> placementFile;
  std::optional<WidgetFamily> family;  // a size; nothing: remove
};

void apply(const MenuAction& action) {
  if (!action.placementFile) return;
  const auto problem = editPlacements(*action.placementFile, [&](PlacementDocument& document) {
    // A group already gone from the document is left alone, and no problem is reported.
    if (!document.hasGroup(action.name)) return std::optional<std::string>();
    if (action.family) {
      document.set(action.name, "family", shortFamilyName(*action.family));
    } else {
      removePlacement(document, action.name);
    }
    return std::optional<std::string>();
  });
  // The menu has no place to show a problem, so it goes to stderr only.
  if (problem) std::cerr << "olvero-widgets: " << *problem << '\n';
}

void onActivate(GtkMenuItem* item, gpointer data) noexcept {
  // A radio item is activated when it is unchecked too.
  if (GTK_IS_CHECK_MENU_ITEM(item) && !gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(item))) return;
  // The pointer is the MenuAction that `attach` allocated for this item.
  const auto* action = static_cast<const MenuAction*>(data);
  atCallbackEdge(action->name, [action] { apply(*action); });
}

void onAddWidgets(GtkMenuItem*, gpointer data) noexcept {
  // The handler's own copy of `addWidgets`, freed with the connection.
  const auto* open = static_cast<const std::function<void()>*>(data);
  atCallbackEdge("opening the gallery", [open] { (*open)(); });
}

void attach(GtkWidget* item, MenuAction action) {
  // Owned by the signal connection: the destroy notify deletes it when the item goes.
  auto* kept = new MenuAction(std::move(action));
  g_signal_connect_data(
      item, "activate", G_CALLBACK(onActivate), kept,
      [](gpointer data, GClosure*) noexcept { delete static_cast<MenuAction*>(data); }, G_CONNECT_DEFAULT);
}

}  // namespace

void showWidgetMenu(GtkWidget* window, const GdkEvent* event, const WidgetMenuTarget& target) {
  const LocalizationTable asWritten;
  // With no localization given, the labels are looked up in a default-constructed table local to
  // this call.
  const LocalizationTable& table = target.localization ? *target.localization : asWritten;
  GtkWidget* menu = gtk_menu_new();
  // Starts null for the first radio item; each later item joins the group the earlier ones form.
  GSList* group = nullptr;
  for (const WidgetFamily family : target.supported) {
    GtkWidget* item = gtk_radio_menu_item_new_with_label(group, desktopText(sizeLabel(family), table).c_str());
    group = gtk_radio_menu_item_get_group(GTK_RADIO_MENU_ITEM(item));
    gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(item), family == target.family);
    // The state is set before any action is attached, so activations emitted while setting it run
    // none. The checked size gets no action, so choosing it again changes nothing.
    if (family != target.family) attach(item, {target.name, target.placementFile, family});
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
  }
  gtk_menu_shell_append(GTK_MENU_SHELL(menu), gtk_separator_menu_item_new());
  GtkWidget* remove = gtk_menu_item_new_with_label(desktopText(desktop_text::kRemoveWidget, table).c_str());
  attach(remove, {target.name, target.placementFile, std::nullopt});
  gtk_menu_shell_append(GTK_MENU_SHELL(menu), remove);
  GtkWidget* add = gtk_menu_item_new_with_label(desktopText(desktop_text::kAddWidgets, table).c_str());
  if (target.addWidgets) {
    g_signal_connect_data(
        add, "activate", G_CALLBACK(onAddWidgets), new std::function<void()>(target.addWidgets),
        [](gpointer data, GClosure*) noexcept { delete static_cast<std::function<void()>*>(data); }, G_CONNECT_DEFAULT);
  } else {
    // Without a callback the item stays in the menu but greyed out.
    gtk_widget_set_sensitive(add, FALSE);
  }
  gtk_menu_shell_append(GTK_MENU_SHELL(menu), add);
  gtk_widget_show_all(menu);
  gtk_menu_attach_to_widget(GTK_MENU(menu), window, nullptr);
  // Gone once closed; the actions it keeps go with its items.
  g_signal_connect(menu, "deactivate", G_CALLBACK(+[](GtkMenuShell* shell, gpointer) noexcept {
                     // Destroying on an idle rather than inside deactivate lets an item activated
                     // after the deactivation still find its action.
                     g_idle_add(
                         [](gpointer widget) noexcept {
                           gtk_widget_destroy(GTK_WIDGET(widget));
                           return G_SOURCE_REMOVE;
                         },
                         shell);
                   }),
                   nullptr);
  // Opens at the pointer position of the triggering event.
  gtk_menu_popup_at_pointer(GTK_MENU(menu), event);
}

}  // namespace olvero
