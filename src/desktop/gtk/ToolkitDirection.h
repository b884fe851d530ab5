#pragma once

#include "desktop/DesktopModuleApi.h"

namespace olvero {

// Lays the toolkit's own widgets (the gallery's labels, the widget menu) out in the direction of
// the language the widgets are shown in. GTK takes its direction from its own catalog, which
// knows nothing of `--locale` and stays left to right where the system lacks the locale.
void followLayoutDirection(const DesktopHostOptions& options);

}  // namespace olvero
