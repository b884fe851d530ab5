#pragma once

#include "platform/render/CairoHandles.h"
#include "platform/render/WidgetRenderer.h"

namespace olvero {

// The steps of `renderWidget` for a PNG, apart: the widget laid out and drawn onto an image
// surface of `options.scale` pixels per point (ARGB32, premultiplied), ready for `encodePng`.
// The benchmarks time drawing and encoding separately through these.
CairoSurface drawWidgetImage(const View& view, const EnvironmentValues& environment, const RenderOptions& options);

}  // namespace olvero
