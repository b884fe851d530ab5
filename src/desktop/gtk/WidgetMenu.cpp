#include "desktop/gtk/WidgetMenu.h"

#include <iostream>
#include <vector>

#include "desktop/DesktopTexts.h"
#include "desktop/PlacementEdits.h"

namespace olvero {
namespace {

// What one menu item does, kept with the item until it goes.
struct MenuAction {
  std::string name;
  std::optional<std::filesystem::path> placementFile;
  std::optional<WidgetFamily> family;  // a size; nothing: remove
};

void apply(const MenuAction& action) {
  if (!action.placementFile) return;
  const auto problem = editPlacements(*action.placementFile, [&](PlacementDocument& document) {
    if (!document.hasGroup(action.name)) return std::optional<std::string>();
    if (action.family) {
      document.set(action.name, "family", shortFamilyName(*action.family));
    } else {
      removePlacement(document, action.name);
    }
    return std::optional<std::string>();
  });
  if (problem) std::cerr << "olvero-widgets: " << *problem << '\n';
}

void onActivate(GtkMenuItem* item, gpointer data) {
  // A radio item is activated when it is unchecked too.
  if (GTK_IS_CHECK_MENU_ITEM(item) && !gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(item))) return;
  apply(*static_cast<const MenuAction*>(data));
}

void openGallery(GtkMenuItem*, gpointer) {
  // This very program, whatever its path: the host runs inside the tool.
  std::error_code error;
  const std::filesystem::path tool = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return;
  const std::string path = tool.string();
  char gallery[] = "gallery";
  char desktop[] = "desktop";
  std::vector<char*> argv = {const_cast<char*>(path.c_str()), desktop, gallery, nullptr};
  GError* failure = nullptr;
  if (!g_spawn_async(nullptr, argv.data(), nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, nullptr, &failure)) {
    std::cerr << "olvero-widgets: cannot open the gallery: " << failure->message << '\n';
    g_error_free(failure);
  }
}

void attach(GtkWidget* item, MenuAction action) {
  auto* kept = new MenuAction(std::move(action));
  g_signal_connect_data(
      item, "activate", G_CALLBACK(onActivate), kept,
      [](gpointer data, GClosure*) { delete static_cast<MenuAction*>(data); }, G_CONNECT_DEFAULT);
}

}  // namespace

void showWidgetMenu(GtkWidget* window, const GdkEvent* event, const WidgetMenuTarget& target) {
  const LocalizationTable asWritten;
  const LocalizationTable& table = target.localization ? *target.localization : asWritten;
  GtkWidget* menu = gtk_menu_new();
  GSList* group = nullptr;
  for (const WidgetFamily family : target.supported) {
    GtkWidget* item = gtk_radio_menu_item_new_with_label(group, desktopText(sizeLabel(family), table).c_str());
    group = gtk_radio_menu_item_get_group(GTK_RADIO_MENU_ITEM(item));
    gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(item), family == target.family);
    if (family != target.family) attach(item, {target.name, target.placementFile, family});
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
  }
  gtk_menu_shell_append(GTK_MENU_SHELL(menu), gtk_separator_menu_item_new());
  GtkWidget* remove = gtk_menu_item_new_with_label(desktopText(desktop_text::kRemoveWidget, table).c_str());
  attach(remove, {target.name, target.placementFile, std::nullopt});
  gtk_menu_shell_append(GTK_MENU_SHELL(menu), remove);
  GtkWidget* add = gtk_menu_item_new_with_label(desktopText(desktop_text::kAddWidgets, table).c_str());
  g_signal_connect(add, "activate", G_CALLBACK(openGallery), nullptr);
  gtk_menu_shell_append(GTK_MENU_SHELL(menu), add);
  gtk_widget_show_all(menu);
  gtk_menu_attach_to_widget(GTK_MENU(menu), window, nullptr);
  // Gone once closed; the actions it keeps go with its items.
  g_signal_connect(menu, "deactivate", G_CALLBACK(+[](GtkMenuShell* shell, gpointer) {
                     g_idle_add(
                         [](gpointer widget) {
                           gtk_widget_destroy(GTK_WIDGET(widget));
                           return G_SOURCE_REMOVE;
                         },
                         shell);
                   }),
                   nullptr);
  gtk_menu_popup_at_pointer(GTK_MENU(menu), event);
}

}  // namespace olvero
