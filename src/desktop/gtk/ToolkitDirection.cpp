/*
 * Asks the host's environment function (light scheme, medium family) for the layout direction and
 * sets GTK's default widget direction from it.
 */
#include "desktop/gtk/ToolkitDirection.h"

#include <gtk/gtk.h>

namespace olvero {

void followLayoutDirection(const DesktopHostOptions& options) {
  if (!options.environment) return;
  const LayoutDirection direction = options.environment(ColorScheme::light, WidgetFamily::systemMedium).layoutDirection;
  gtk_widget_set_default_direction(direction == LayoutDirection::rightToLeft ? GTK_TEXT_DIR_RTL : GTK_TEXT_DIR_LTR);
}

}  // namespace olvero
