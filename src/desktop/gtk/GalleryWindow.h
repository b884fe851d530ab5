#pragma once

#include "desktop/DesktopModuleApi.h"

namespace olvero {

// `olvero-widgets desktop gallery`: a normal window listing the bundle's widgets in bundle
// order, each with its display name, its description and a live preview of every size it comes
// in, drawn by the renderer from the provider's snapshot asked with `isPreview` (the live entry,
// or the empty one when there is no document). Choosing a preview adds that widget in that size
// to desktop.ini, where a running host picks it up. The previews follow the light or dark
// setting as the widgets do. Returns when the window is closed.
DesktopAnswer runGallery(const DesktopHostOptions& options);

}  // namespace olvero
