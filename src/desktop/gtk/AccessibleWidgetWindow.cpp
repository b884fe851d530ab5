/*
 * Gives widget windows an ATK accessible with a default "click" action. Two GTypes are registered
 * lazily, once each: a GtkWindow subclass whose class names an accessible subclass that implements
 * AtkAction. The action's name and callback live as object data on the accessible, set by
 * setWidgetAccessibility and removed by clearWidgetAccessibility. Every AtkAction entry point
 * reads them from there, so without the data the accessible reports no actions.
 */
#include "desktop/gtk/AccessibleWidgetWindow.h"

#include <gtk/gtk-a11y.h>

#include <string>
#include <utility>

#include "desktop/CallbackEdge.h"

namespace olvero {
namespace {

// What the accessible holds: the action's name and what it runs.
struct DefaultAction {
  std::string name;
  std::function<void()> activate;
};

// The key under which the accessible carries its DefaultAction. Replacing or clearing the data
// frees the previous one through its destroy notify.
constexpr char kActionKey[] = "olvero-default-action";

DefaultAction* actionOf(AtkAction* accessible) {
  return static_cast<DefaultAction*>(g_object_get_data(G_OBJECT(accessible), kActionKey));
}

// ATK's entry points, called from C: none lets an exception through.
gint actionCount(AtkAction* accessible) noexcept { return actionOf(accessible) ? 1 : 0; }

gboolean doAction(AtkAction* accessible, gint index) noexcept {
  DefaultAction* action = actionOf(accessible);
  // Only action 0 exists. Any other index, or an action without a callback, does nothing and
  // reports failure.
  if (index != 0 || !action || !action->activate) return FALSE;
  // Run now, as a click runs: a later run could outlive the window.
  return atCallbackEdge(action->name, FALSE, [action] {
    action->activate();
    return TRUE;
  });
}

const gchar* actionName(AtkAction* accessible, gint index) noexcept {
  DefaultAction* action = actionOf(accessible);
  // The programmatic name is always "click". The spoken text is the localized name, which also
  // serves as the description.
  return index == 0 && action ? "click" : nullptr;
}

const gchar* actionLocalizedName(AtkAction* accessible, gint index) noexcept {
  DefaultAction* action = actionOf(accessible);
  return index == 0 && action ? action->name.c_str() : nullptr;
}

const gchar* actionDescription(AtkAction* accessible, gint index) noexcept {
  return actionLocalizedName(accessible, index);
}

void initAction(gpointer interface, gpointer) noexcept {
  auto* iface = static_cast<AtkActionIface*>(interface);
  iface->do_action = doAction;
  iface->get_n_actions = actionCount;
  iface->get_name = actionName;
  iface->get_localized_name = actionLocalizedName;
  iface->get_description = actionDescription;
}

GType accessibleType() {
  // A function-local static, so the type is registered once, on first use. The parent's sizes are
  // reused because the subclass adds no fields.
  static const GType type = [] {
    GTypeQuery parent;
    g_type_query(GTK_TYPE_WINDOW_ACCESSIBLE, &parent);
    const GType made =
        g_type_register_static_simple(GTK_TYPE_WINDOW_ACCESSIBLE, "OlveroWidgetWindowAccessible", parent.class_size,
                                      nullptr, parent.instance_size, nullptr, GTypeFlags{});
    const GInterfaceInfo action{initAction, nullptr, nullptr};
    // Adding AtkAction here is what makes ATK_IS_ACTION true in setWidgetAccessibility.
    g_type_add_interface_static(made, ATK_TYPE_ACTION, &action);
    return made;
  }();
  return type;
}

GType windowType() {
  static const GType type = [] {
    GTypeQuery parent;
    g_type_query(GTK_TYPE_WINDOW, &parent);
    return g_type_register_static_simple(
        GTK_TYPE_WINDOW, "OlveroWidgetWindow", parent.class_size,
        [](gpointer klass, gpointer) noexcept {
          // Every window of this type gets the accessible type above instead of GtkWindow's own.
          gtk_widget_class_set_accessible_type(GTK_WIDGET_CLASS(klass), accessibleType());
        },
        parent.instance_size, nullptr, GTypeFlags{});
  }();
  return type;
}

}  // namespace

GtkWidget* newAccessibleWidgetWindow() {
  return GTK_WIDGET(g_object_new(windowType(), "type", GTK_WINDOW_TOPLEVEL, nullptr));
}

void setWidgetAccessibility(GtkWidget* window, const WidgetAccessibility& spoken, std::function<void()> activate) {
  AtkObject* accessible = gtk_widget_get_accessible(window);
  if (!accessible) return;
  // A null current name counts as changed, so the first call always sets it.
  if (const gchar* name = atk_object_get_name(accessible); !name || spoken.name != name) {
    atk_object_set_name(accessible, spoken.name.c_str());
  }
  if (const gchar* description = atk_object_get_description(accessible);
      !description || spoken.description != description) {
    atk_object_set_description(accessible, spoken.description.c_str());
  }
  // An accessible not of the type above gets only a name and description.
  if (!ATK_IS_ACTION(accessible)) return;
  if (spoken.action.empty()) {
    // Setting null runs the previous DefaultAction's destroy notify, so an empty action both
    // removes and frees it.
    g_object_set_data(G_OBJECT(accessible), kActionKey, nullptr);
    return;
  }
  // Replaced on each call, unlike the name and description. The previous action is freed by its
  // destroy notify.
  g_object_set_data_full(G_OBJECT(accessible), kActionKey, new DefaultAction{spoken.action, std::move(activate)},
                         [](gpointer data) noexcept { delete static_cast<DefaultAction*>(data); });
}

void clearWidgetAccessibility(GtkWidget* window) {
  if (AtkObject* accessible = gtk_widget_get_accessible(window)) {
    g_object_set_data(G_OBJECT(accessible), kActionKey, nullptr);
  }
}

}  // namespace olvero
